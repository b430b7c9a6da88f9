#include "browser/engine/PageFind.h"

#include <webkit2/webkit2.h>

#include <algorithm>

namespace {
constexpr guint32 kFindOptions =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;
}  // namespace

PageFind::PageFind(WebKitWebView* view, std::function<void(int match_count, bool more)> on_counted)
    : view_(view),
      controller_(webkit_web_view_get_find_controller(view)),
      on_counted_(std::move(on_counted)) {
  g_signal_connect(controller_, "counted-matches", G_CALLBACK(OnCountedMatches), this);
}

PageFind::~PageFind() { g_signal_handlers_disconnect_by_data(controller_, this); }

// The engine searches on from the page's selection (the match an earlier
// search left, or the user's), so the selection goes first: the counter's
// "1 of" is the first match in the page. The controller's "found-text" tells
// a count too, but not for a step; a count of its own after each search and
// step is the one the owner reads. The engine answers in the order asked.
void PageFind::Search(const std::string& text) {
  text_ = text;
  webkit_web_view_execute_editing_command(view_, "Unselect");
  webkit_find_controller_search(controller_, text_.c_str(), kFindOptions, kMaxMatches);
  Count();
}

void PageFind::Next() {
  webkit_find_controller_search_next(controller_);
  Count();
}

void PageFind::Previous() {
  webkit_find_controller_search_previous(controller_);
  Count();
}

void PageFind::Finish() { webkit_find_controller_search_finish(controller_); }

void PageFind::Count() {
  webkit_find_controller_count_matches(controller_, text_.c_str(), kFindOptions, kMaxMatches);
}

void PageFind::OnCountedMatches(WebKitFindController*, unsigned match_count, void* self) {
  // More than the maximum comes as G_MAXUINT.
  const bool more = match_count > static_cast<unsigned>(PageFind::kMaxMatches);
  const int count = static_cast<int>(std::min<unsigned>(match_count, PageFind::kMaxMatches));
  static_cast<PageFind*>(self)->on_counted_(count, more);
}
