// Where the engine may go when asked: by the user (Go, Back, Forward,
// Refresh), by a page's link or script, or by a server's redirect.
//
// A navigation the user asked for wins over the page's own: from the command
// until the new page replaces the old (or the load fails), the old page's
// scripted navigations are ignored, so a page that sends itself somewhere in
// a loop cannot override Go or Back. The user's own clicks in the page and
// the server's redirects of a load under way still count.
#pragma once

#include <optional>
#include <string>

enum class NavigationVerdict {
  kFollow,
  kIgnore,
  kHandToDesktop,  // an address the engine does not show (mail)
};

struct NavigationRequest {
  std::string uri;            // as the engine writes it
  bool user_gesture = false;  // made by a click or key of the user's in the page
  bool redirect = false;      // the server's redirect of a load under way
};

// user_target: the address of the navigation the user asked for, while it is
// under way (as the engine writes it); nothing otherwise.
NavigationVerdict DecideNavigation(const NavigationRequest& request,
                                   const std::optional<std::string>& user_target);

// Whether a link or script of a page that aims at a new window may have its
// address shown in the browser window instead. Never a data: address: a page
// may not put one at the top level (the engine blocks it when the page sets
// it itself, as browsers do), and never while the user's navigation is under
// way, unless the user clicked for it.
bool PageMayOpenInPlaceOfWindow(const NavigationRequest& request,
                                const std::optional<std::string>& user_target);

// Whether going from the page shown to target only moves within it (to an
// anchor): the engine then loads no page.
bool IsMoveWithinPage(const std::string& shown, const std::string& target);
