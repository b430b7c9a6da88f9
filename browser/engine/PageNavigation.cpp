/*
 * Pure decisions on a request and the user's pending target, with no state kept here; one shared
 * test makes both navigations and new windows give way to the user's.
 */
#include "browser/engine/PageNavigation.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool HasScheme(const std::string& uri, const char* scheme_with_colon) {
  const size_t length = std::strlen(scheme_with_colon);
  return uri.size() >= length &&
         std::equal(scheme_with_colon, scheme_with_colon + length, uri.begin(), [](char a, char b) {
           // Only the address is lowered, so the scheme passed in must be lower case: "MAILTO:x"
           // matches "mailto:".
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

// Whether the page's own request would override the user's navigation.
bool OverridesUsersNavigation(const NavigationRequest& request,
                              const std::optional<std::string>& user_target) {
  return user_target && request.uri != *user_target && !request.user_gesture && !request.redirect;
}

}  // namespace

NavigationVerdict DecideNavigation(const NavigationRequest& request,
                                   const std::optional<std::string>& user_target) {
  // Tested before the scheme, so a page's scripted mailto: address opens no mail program while the
  // user's navigation is under way.
  if (OverridesUsersNavigation(request, user_target)) return NavigationVerdict::kIgnore;
  if (HasScheme(request.uri, "mailto:")) return NavigationVerdict::kHandToDesktop;
  return NavigationVerdict::kFollow;
}

bool PageMayOpenInPlaceOfWindow(const NavigationRequest& request,
                                const std::optional<std::string>& user_target) {
  return !request.uri.empty() && !HasScheme(request.uri, "data:") &&
         !OverridesUsersNavigation(request, user_target);
}

bool IsMoveWithinPage(const std::string& shown, const std::string& target) {
  const size_t anchor = target.find('#');
  return anchor != std::string::npos &&
         shown.substr(0, shown.find('#')) == target.substr(0, anchor);
}
