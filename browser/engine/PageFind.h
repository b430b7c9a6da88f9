// Find in page on the engine's find controller: a new text highlights every
// match and goes to the first, then the next and previous matches follow,
// whatever the letters' case and wrapping around at either end. The engine
// tells how many matches a text has, not which one is selected: the owner
// keeps that.
#pragma once

#include <functional>
#include <string>

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitFindController WebKitFindController;

class PageFind {
 public:
  // Counts stop here: a page with more matches is told as having this many.
  static constexpr int kMaxMatches = 1000;

  // on_counted gets the number of matches of each new text, in the order the
  // texts were searched. view outlives this.
  PageFind(WebKitWebView* view, std::function<void(int match_count)> on_counted);
  ~PageFind();
  PageFind(const PageFind&) = delete;
  PageFind& operator=(const PageFind&) = delete;

  // A new text (UTF-8): highlights its matches, selects and scrolls to the
  // first and counts them.
  void Search(const std::string& text);
  // The next or previous match of the last text searched.
  void Next();
  void Previous();
  // No match stays highlighted.
  void Finish();

 private:
  static void OnCountedMatches(WebKitFindController* controller, unsigned match_count, void* self);

  WebKitFindController* controller_;
  std::function<void(int)> on_counted_;
};
