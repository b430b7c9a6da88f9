// The box that asks for a user name and password when a site answers that it
// wants them (HTTP authentication). What the site says of itself (its realm)
// is its own text, of any length: it shows in a box of fixed width that wraps
// it anywhere and scrolls, so the prompt and its buttons stay on the screen.
// Control characters in it are dropped.
#pragma once

#include <optional>
#include <string>

class wxWindow;
typedef struct _WebKitAuthenticationRequest WebKitAuthenticationRequest;

struct Credentials {
  std::string user;      // UTF-8
  std::string password;  // UTF-8
};

// The title of the box.
inline constexpr char kAuthenticationTitle[] = "Authentication required";

// Asks, modal over parent; nothing when the user cancels. site and realm are
// UTF-8.
std::optional<Credentials> AskForCredentials(wxWindow* parent, const std::string& site,
                                             const std::string& realm);

// Answers the engine's request for a user name and password with our box,
// asked over window once the engine's report has returned; the password is
// kept for this run only. Cancelled, the load goes on without them and shows
// the site's own answer, as a user expects (the engine's cancel would end it
// as if the page had). False for a request it leaves to the engine: a client
// certificate, which is not offered.
bool AnswerAuthentication(wxWindow* window, WebKitAuthenticationRequest* request);
