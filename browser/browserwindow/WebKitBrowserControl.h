// WebBrowserControl on the platform's web view (WebKitGTK on Linux).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "browser/browserwindow/WebBrowserControl.h"

std::unique_ptr<WebBrowserControl> CreateWebKitBrowserControl(wxWindow* parent);

// The address handed to the engine for a typed text, or empty when the engine
// must refuse it: a text without a scheme gets "http://" in front, as users of
// a browser expect when they type "example.org".
std::wstring EngineAddressFor(const std::wstring& typed);

// The short pages the control shows in place of one the engine could not show.
// Texts are UTF-8; host and address are escaped for HTML.
std::string WebProcessEndedText(int webkit_termination_reason);
std::string OwnPageHtml(const std::string& heading, const std::string& text);
// What is wrong with a certificate, from WebKit's (GLib's) TLS error flags.
std::string CertificateProblemText(unsigned tls_error_flags);
// Where a downloaded file goes: the Downloads folder in the user's home,
// under the server's name for it reduced to a plain file name, never over an
// existing file.
std::filesystem::path DownloadFolder();
std::filesystem::path DownloadPathFor(const std::string& suggested_name);
