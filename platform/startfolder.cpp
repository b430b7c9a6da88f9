#include "platform/startfolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Remembered {
  fs::path path;
  int handle = -1;  // the folder itself, so a rename does not lose it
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
  if (start.handle >= 0) ::close(start.handle);
  start.handle = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

void ForgetStartFolder() {
  Remembered& start = Start();
  start.path.clear();
  if (start.handle >= 0) ::close(start.handle);
  start.handle = -1;
}

fs::path StartFolder() {
  const Remembered& start = Start();
  if (!start.path.empty()) return start.path;
  std::error_code error;
  return fs::current_path(error);
}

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

}  // namespace platform
