// The file name a server gives a download in its Content-Disposition header,
// read by the browser itself: the engine's network process reads it with
// libsoup 2, whose reader frees memory it does not own when the name holds a
// "/" ("../x.txt"), which ends the network process.
#pragma once

#include <string>

// The name as the server sent it, in UTF-8: RFC 5987's filename*= (UTF-8 or
// ISO-8859-1) wins over filename=, quoted or not. A path in it is kept for
// DownloadPathFor to reduce; empty when the header names no file.
std::string FileNameFromContentDisposition(const std::string& header);

// Whether the engine's network process may be handed a download with this
// header: not when it could hold a "/" in its file name, plain or
// percent-encoded.
bool EngineCanReadContentDisposition(const std::string& header);
