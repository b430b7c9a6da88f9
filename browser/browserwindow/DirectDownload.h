// A download the browser fetches itself (libsoup, with the engine's cookies
// and user agent) instead of handing it to the engine, for a response whose
// header the engine's network process cannot read (see AttachmentName.h).
// The file is saved where DownloadPathFor says and the user is told, as for
// the engine's own downloads. GTK only.
#pragma once

#include <string>

typedef struct _WebKitWebView WebKitWebView;

// What the user is told when a download ends, whichever way it was fetched.
std::string DownloadSavedText(const std::string& path);
std::string DownloadFailedText(const std::string& path, const std::string& reason);

// Fetches uri into the Downloads folder under suggested_name (reduced to a
// plain name there). Returns at once; the message comes when the file is
// saved or has failed.
void StartDirectDownload(WebKitWebView* view, const std::string& uri,
                         const std::string& suggested_name);
