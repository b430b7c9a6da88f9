/*
 * Decides whether a download is saved, refused or held until the user answers for its page. Held
 * files carry their page's number, so one answer settles that page's files together.
 */
#include "browser/engine/DownloadPermission.h"

#include <algorithm>

void DownloadPermission::NewPage(const std::string& host) {
  ++page_;
  host_ = host;
  unasked_files_ = 0;
  answer_.reset();
}

DownloadPermission::Verdict DownloadPermission::Decide(const std::string& address, bool asked_for) {
  // Files asked for are not counted, so they do not use up the page's one free save.
  if (asked_for || ++unasked_files_ == 1) return Verdict::kSave;
  if (answer_) return *answer_ ? Verdict::kSave : Verdict::kRefuse;
  waiting_.push_back({page_, host_, address});
  return Verdict::kWait;
}

std::optional<std::string> DownloadPermission::OpenQuestion() {
  if (asking_about_ || waiting_.empty()) return std::nullopt;
  // Files of a page that is no longer shown are still the user's to decide.
  asking_about_ = waiting_.front().page;
  return waiting_.front().host;
}

std::vector<std::string> DownloadPermission::Answer(bool allow) {
  if (!asking_about_) return {};
  const int page = *asking_about_;
  asking_about_.reset();
  // An answer that comes after the page has changed settles only the old page's files.
  if (page == page_) answer_ = allow;
  std::vector<std::string> save;
  for (const Waiting& file : waiting_) {
    if (file.page == page && allow) save.push_back(file.address);
  }
  std::erase_if(waiting_, [page](const Waiting& file) { return file.page == page; });
  return save;
}
