#include "browser/engine/PageFind.h"

#include <webkit2/webkit2.h>

#include <algorithm>

namespace {
constexpr guint32 kFindOptions =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;
}  // namespace

PageFind::PageFind(WebKitWebView* view, std::function<void(int match_count)> on_counted)
    : controller_(webkit_web_view_get_find_controller(view)), on_counted_(std::move(on_counted)) {
  g_signal_connect(controller_, "counted-matches", G_CALLBACK(OnCountedMatches), this);
}

PageFind::~PageFind() { g_signal_handlers_disconnect_by_data(controller_, this); }

// The controller's "found-text" tells a count too, but not for every step in
// every engine version; a count of its own for each new text is the one the
// owner reads. The engine answers the count after the search.
void PageFind::Search(const std::string& text) {
  webkit_find_controller_search(controller_, text.c_str(), kFindOptions, kMaxMatches);
  webkit_find_controller_count_matches(controller_, text.c_str(), kFindOptions, kMaxMatches);
}

void PageFind::Next() { webkit_find_controller_search_next(controller_); }
void PageFind::Previous() { webkit_find_controller_search_previous(controller_); }
void PageFind::Finish() { webkit_find_controller_search_finish(controller_); }

void PageFind::OnCountedMatches(WebKitFindController*, unsigned match_count, void* self) {
  // More than the maximum comes as G_MAXUINT.
  const int count = static_cast<int>(std::min<unsigned>(match_count, PageFind::kMaxMatches));
  static_cast<PageFind*>(self)->on_counted_(count);
}
