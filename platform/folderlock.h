// An advisory lock on a folder, taken by every run of the program that uses
// the folder, so that two runs on one installation take turns when they read
// and rewrite its state files. It never holds the program up for long: a lock
// that another run keeps for more than a few seconds (a stopped process) is
// given up on, and the work goes on without it (every write is atomic anyway).
#pragma once

#include <string>

namespace platform {

class FolderLock {
 public:
  // name is a program folder name ("config"), resolved through winpath.
  explicit FolderLock(const std::string& name);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return held_; }

 private:
  int handle_ = -1;
  bool held_ = false;
};

}  // namespace platform
