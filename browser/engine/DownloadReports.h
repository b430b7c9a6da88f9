// What the user is told of the files a page sends to be saved. A download
// that ends alone is told on its own ("Saved as ..."); downloads that run at
// the same time, or that a page sends while it loads (its frames may each
// send a file), are told in one message once the last of them has ended and
// the page has loaded: never one box per file, and none while a box about
// earlier ones, or a question about more, is still open.
#pragma once

#include <functional>
#include <string>
#include <vector>

class DownloadReports {
 public:
  // show puts one message in front of the user and returns once it is closed.
  explicit DownloadReports(std::function<void(const std::string&)> show) : show_(std::move(show)) {}

  void Started() { ++running_; }
  // While a page loads, what ended is told once it has loaded.
  void PageLoading(bool loading) {
    page_loading_ = loading;
    Tell();
  }
  // While the user is asked whether a page may save more files, what ended is
  // told after the answer (each question asked is answered).
  void Asking(bool asking) {
    questions_open_ += asking ? 1 : -1;
    Tell();
  }
  void Saved(const std::string& path);
  void Failed(const std::string& path, const std::string& reason);

 private:
  void Ended();
  void Tell();

  std::function<void(const std::string&)> show_;
  int running_ = 0;
  bool showing_ = false;
  bool page_loading_ = false;
  int questions_open_ = 0;
  std::vector<std::string> saved_;
  std::vector<std::string> failures_;  // each one's whole text
};
