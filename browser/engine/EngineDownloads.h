// Files the engine does not show (attachments, types it cannot display) go
// to the Downloads folder in the user's home; the user is told where, or why
// not, in one message for the files that end together (DownloadReports.h).
#pragma once

#include <filesystem>
#include <string>

typedef struct _WebKitWebView WebKitWebView;

// The Downloads folder in the user's home.
std::filesystem::path DownloadFolder();
// Makes the file a download goes to in that folder (which must exist), under
// the server's name for it reduced to a plain file name, never over an
// existing file ("name (1).ext" and so on): the name is taken by creating the
// file, empty, so that no other file can take it meanwhile. Empty when no
// file can be made there.
std::filesystem::path DownloadPathFor(const std::string& suggested_name);

// Saves what the address answers in the Downloads folder, for the view.
void SaveInDownloads(WebKitWebView* view, const char* uri);
// While the view's page loads, what ended is told once it has loaded.
void DownloadsPageLoading(bool loading);
// While the user is asked whether a page may save more files, what ended is
// told after the answer.
void DownloadsAsking(bool asking);
