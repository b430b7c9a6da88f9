/*
 * Records how each download ended and turns the pending outcomes into one message when nothing
 * holds it back. Saved and Failed add their entry before calling Ended, so the download that
 * brings the running count to zero is part of the message it sets off.
 */
#include "browser/engine/DownloadReports.h"

#include <filesystem>

namespace {
std::string SavedText(const std::string& path) { return "Saved as " + path; }
std::string FailedText(const std::string& path, const std::string& reason) {
  return "The file " + path + " could not be saved: " + reason;
}
}  // namespace

void DownloadReports::Saved(const std::string& path) {
  saved_.push_back(path);
  Ended();
}

void DownloadReports::Failed(const std::string& path, const std::string& reason) {
  failures_.push_back(FailedText(path, reason));
  Ended();
}

void DownloadReports::Ended() {
  if (running_ > 0) --running_;
  Tell();
}

void DownloadReports::Tell() {
  // Files that end while a box is open are told once it has closed.
  while (running_ == 0 && !page_loading_ && questions_open_ == 0 && !showing_ &&
         (!saved_.empty() || !failures_.empty())) {
    std::string text;
    if (saved_.size() == 1 && failures_.empty()) {
      text = SavedText(saved_.front());
    } else if (saved_.empty() && failures_.size() == 1) {
      text = failures_.front();
    } else {
      if (!saved_.empty()) {
        text = "Saved " + std::to_string(saved_.size()) + " files in " +
               std::filesystem::path(saved_.front()).parent_path().string();
      }
      if (!failures_.empty()) {
        if (!text.empty()) text += ". ";
        text += std::to_string(failures_.size()) + (failures_.size() == 1 ? " file" : " files") +
                " could not be saved; the first: " + failures_.front();
      }
    }
    // Cleared and marked before show_ because downloads may end while the box is open: their
    // nested Tell sees showing_ and returns, and their entries, added after the clearing, are
    // taken by the loop's next round.
    saved_.clear();
    failures_.clear();
    showing_ = true;
    show_(text);
    showing_ = false;
  }
}
