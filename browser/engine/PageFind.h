// Find in page on the engine's find controller: a new text highlights every
// match and goes to the first in the page, then the next and previous matches
// follow, whatever the letters' case and wrapping around at either end. The
// engine tells how many matches a text has, not which one is selected: the
// owner keeps that, and the matches are counted again after each step, as the
// page may have changed.
#pragma once

#include <functional>
#include <string>

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitFindController WebKitFindController;

class PageFind {
 public:
  // Counts stop here, so that a page with hundreds of thousands of matches
  // costs no more to count than one with this many: a page with more is told
  // as having more.
  static constexpr int kMaxMatches = 1000;

  // on_counted gets the number of matches (at most kMaxMatches; more: the
  // page holds more) after each search and step, in their order. view
  // outlives this.
  PageFind(WebKitWebView* view, std::function<void(int match_count, bool more)> on_counted);
  ~PageFind();
  PageFind(const PageFind&) = delete;
  PageFind& operator=(const PageFind&) = delete;

  // A new text (UTF-8): highlights its matches, selects and scrolls to the
  // first in the page and counts them.
  void Search(const std::string& text);
  // The next or previous match of the last text searched, counted again.
  void Next();
  void Previous();
  // No match stays highlighted.
  void Finish();

 private:
  static void OnCountedMatches(WebKitFindController* controller, unsigned match_count, void* self);
  void Count();

  WebKitWebView* view_;
  WebKitFindController* controller_;
  std::function<void(int, bool)> on_counted_;
  std::string text_;  // the last text searched
};
