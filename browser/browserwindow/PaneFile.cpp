/*
 * Creates, fills and closes a file with POSIX calls, turning a failure at any of these steps into
 * a platform exception.
 */
#include "browser/browserwindow/PaneFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/bytefile.h"
#include "platform/errors.h"
#include "platform/winpath.h"

void WritePaneFile(const std::string& name, const std::string& text) {
  const std::filesystem::path path = platform::ResolveFileName(name);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw platform::EFCreateError(name);
  size_t written = 0;
  // One write may take fewer bytes than asked, so the loop resumes at written; an empty text skips
  // it.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Kept before close, which may change errno.
      const int err = errno;
      ::close(fd);
      throw platform::EInOutError(platform::InOutCodeFromErrno(err));
    }
    written += static_cast<size_t>(n);
  }
  // Some write errors show up only at close.
  if (::close(fd) != 0) throw platform::EInOutError(platform::InOutCodeFromErrno(errno));
}
