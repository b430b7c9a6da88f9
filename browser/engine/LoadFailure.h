// Our page in place of one the engine could not load: a heading (also the
// page's title, so the caption reads "<heading> [Done]") and a line that names
// the problem. It names the host and port, never the whole address, which may
// carry a password.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

struct OwnPageText {
  std::string heading;
  std::string text;
};

// A load the engine failed, as it reports it: the error domain's name (the
// GLib quark's string), the code and message, and the host and port of the
// address that failed (the scheme's default port when the address names none).
struct LoadError {
  std::string domain;
  int code = 0;
  std::string message;
  std::string host;
  int port = 0;
};

// The page for a failed load, or nothing when there is nothing to report: a
// load the user stopped or a newer navigation replaced, or one the browser
// turned into a download (or refused, as a page's data: address) on purpose.
std::optional<OwnPageText> LoadFailurePage(const LoadError& error);

// Whether the engine never connects to the port: it belongs to another
// service, which a page could otherwise talk to (the web's list of bad ports).
bool IsBlockedPort(int port);
// The page for an address on such a port.
OwnPageText BlockedPortPage(int port);

// The short page the control shows in place of one the engine could not show.
std::string OwnPageHtml(const std::string& heading, const std::string& text);
// Why the page's process ended, as the caption and our page say it.
std::string WebProcessEndedText(WebKitWebProcessTerminationReason reason);
// What is wrong with a certificate the engine refused.
std::string CertificateProblemText(GTlsCertificateFlags flags);
