#include "platform/startfolder.h"

#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Remembered {
  fs::path path;
#ifndef _WIN32
  int handle = -1;  // the folder itself, so a rename does not lose it
#endif
};

Remembered& Start() {
  static Remembered start;
  return start;
}

}  // namespace

void RememberStartFolder() {
  Remembered& start = Start();
  std::error_code error;
  start.path = fs::current_path(error);
#ifndef _WIN32
  if (start.handle >= 0) ::close(start.handle);
  start.handle = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
}

void ForgetStartFolder() {
  Remembered& start = Start();
  start.path.clear();
#ifndef _WIN32
  if (start.handle >= 0) ::close(start.handle);
  start.handle = -1;
#endif
}

fs::path StartFolder() {
  const Remembered& start = Start();
  if (!start.path.empty()) return start.path;
  std::error_code error;
  return fs::current_path(error);
}

#ifdef _WIN32
InStartFolder::InStartFolder() {
  std::error_code error;
  previous_ = fs::current_path(error);
  if (!Start().path.empty()) fs::current_path(Start().path, error);
}

InStartFolder::~InStartFolder() {
  std::error_code error;
  if (!previous_.empty()) fs::current_path(previous_, error);
}
#else
InStartFolder::InStartFolder() {
  if (Start().handle < 0) return;
  previous_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (previous_ < 0 || ::fchdir(Start().handle) != 0) {
    // Without a way back the current directory is left where it is.
    if (previous_ >= 0) ::close(previous_);
    previous_ = -1;
  }
}

InStartFolder::~InStartFolder() {
  if (previous_ < 0) return;
  [[maybe_unused]] const int ignored = ::fchdir(previous_);
  ::close(previous_);
}
#endif

}  // namespace platform
