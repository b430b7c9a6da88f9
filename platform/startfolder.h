// The folder the program was started in: its installation folder. The current
// directory moves while the bookmarks window shows another folder (and its
// hide goes to the folder the install-path file names, which need not be this
// one when the installation was copied or moved); the program's own state
// files and the engine's stored data stay with the folder it started in.
#pragma once

#include <filesystem>

namespace platform {

// Takes the current directory as the start folder; the program block calls it
// once, before anything reads a file.
void RememberStartFolder();

// The program has ended: the current directory counts again.
void ForgetStartFolder();

// The start folder's absolute path (the current directory when none was
// remembered yet).
std::filesystem::path StartFolder();

// While one lives, the current directory is the start folder (the same
// folder, even when it has been renamed since); the one before is restored at
// its end. For short file work on the user-interface thread only: nothing
// that runs a nested event loop may happen inside.
class InStartFolder {
 public:
  InStartFolder();
  ~InStartFolder();
  InStartFolder(const InStartFolder&) = delete;
  InStartFolder& operator=(const InStartFolder&) = delete;

 private:
  int previous_ = -1;
};

}  // namespace platform
