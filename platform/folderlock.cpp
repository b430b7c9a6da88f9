#include "platform/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/winpath.h"

namespace platform {

namespace {
// A close sequence holds the lock for the few milliseconds its writes take.
constexpr auto kLongestWait = std::chrono::seconds(3);
constexpr auto kRetryEvery = std::chrono::milliseconds(10);
}  // namespace

FolderLock::FolderLock(const std::string& name) {
  handle_ = ::open(ResolveFileName(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  for (;;) {
    if (::flock(handle_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(kRetryEvery);
  }
}

FolderLock::~FolderLock() {
  if (handle_ >= 0) ::close(handle_);  // closing releases the lock
}

}  // namespace platform
