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

// The navigation the user asked for, from the command until it replaces the
// page, fails or gives way: expected until the engine lets it go ahead,
// followed until its load begins, then loading until the new page commits.
// The engine reports in order, so the load that begins once the navigation
// was followed is the user's (a redirect moves its target on), and the
// commit that follows ends it. A load the browser saves as a file instead of
// showing is marked so.
class UserNavigation {
 public:
  enum class Stage { kNone, kExpected, kFollowed, kLoading };

  // A command was given: its navigation goes to target.
  void Expect(const std::string& target) {
    target_ = target;
    stage_ = Stage::kExpected;
    saved_as_file_ = false;
  }
  // It took effect, or ended in a way that needs no watching.
  void End() {
    target_.reset();
    stage_ = Stage::kNone;
    saved_as_file_ = false;
  }
  // The engine let the navigation to the target go ahead.
  void Follow() {
    if (target_) stage_ = Stage::kFollowed;
  }
  // A load began; true when it is the user's.
  bool StartLoad() {
    if (stage_ < Stage::kFollowed) return false;
    stage_ = Stage::kLoading;
    return true;
  }
  // The server sent the load under way to another address.
  void Redirect(const std::string& uri) {
    if (stage_ == Stage::kLoading) target_ = uri;
  }
  // A page committed: once followed, it is the user's, which ends it.
  void Commit() {
    if (stage_ >= Stage::kFollowed) End();
  }
  // The user's load turned into a download.
  void SaveAsFile() {
    if (stage_ == Stage::kLoading) saved_as_file_ = true;
  }

  Stage stage() const { return stage_; }
  // The address while the navigation is under way; nothing otherwise.
  const std::optional<std::string>& target() const { return target_; }
  bool Targets(const std::string& uri) const { return target_ && *target_ == uri; }
  bool followed() const { return stage_ >= Stage::kFollowed; }
  bool loading() const { return stage_ == Stage::kLoading; }
  bool saved_as_file() const { return saved_as_file_; }

 private:
  std::optional<std::string> target_;
  Stage stage_ = Stage::kNone;
  bool saved_as_file_ = false;
};
