// Which of the files a page sends the browser saves without asking. A file
// the user asked for (a command, a click in the page) is always saved. Of
// those the page sends by itself (its frames, its scripts, a refresh), the
// first is saved as any other; from the second on the user is asked, once for
// the page, whether it may save more ("<host> wants to download several
// files."), and the answer holds for the rest of the page: allowed, the files
// are saved; denied, none is, and nothing of them reaches the disk. While the
// question waits for its answer, the page's further files wait with it: one
// question, however many files. A new page (a top-level load that commits)
// asks again.
#pragma once

#include <optional>
#include <string>
#include <vector>

class DownloadPermission {
 public:
  enum class Verdict { kSave, kWait, kRefuse };

  // A page of host replaced the one shown.
  void NewPage(const std::string& host);
  // What becomes of a file the page sends from address: asked_for when the
  // user asked for it. A file that waits is decided by the answer to a
  // question (OpenQuestion).
  Verdict Decide(const std::string& address, bool asked_for);

  // The question to put now: the host of the page whose files wait, unless
  // a question is open already or no file waits. Marks the question open.
  std::optional<std::string> OpenQuestion();
  // The user's answer to the open question: the addresses of the files to
  // save now (none when denied).
  std::vector<std::string> Answer(bool allow);

 private:
  struct Waiting {
    int page;
    std::string host, address;
  };
  int page_ = 0;
  std::string host_;
  int unasked_files_ = 0;  // sent by this page by itself
  std::optional<bool> answer_;
  std::vector<Waiting> waiting_;
  std::optional<int> asking_about_;  // the page the open question is about
};
