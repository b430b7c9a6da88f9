#include "platform/fileops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/bytefile.h"
#include "platform/errors.h"
#include "platform/winpath.h"

namespace platform {
namespace {

// Writes all of buffer, across short writes and interruptions.
bool WriteAll(int fd, const char* buffer, size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, buffer, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    buffer += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

bool CopyContents(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    if (!WriteAll(to, buffer, static_cast<size_t>(got))) return false;
  }
}

}  // namespace

void CreateOneFolder(const std::string& name) {
  const std::filesystem::path path = ResolveFileName(name);
  if (::mkdir(path.c_str(), 0777) == 0) return;
  // mkdir's ENOENT never means the new folder itself: a folder above it is
  // missing, or the name is empty.
  throw EInOutError(InOutCodeFromErrno(errno, /*parent_exists=*/false));
}

bool CopyFileBytes(const std::string& source, const std::string& target, bool fail_if_exists,
                   bool program) {
  const std::filesystem::path from = ResolveFileName(source);
  const std::filesystem::path to = ResolveFileName(target);
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  // O_EXCL also refuses to follow a link planted at the target's name.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (fail_if_exists ? O_EXCL : O_TRUNC);
  const int out = ::open(to.c_str(), flags, program ? 0777 : 0666);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool copied = CopyContents(in, out);
  if (::close(out) != 0) copied = false;
  ::close(in);
  if (!copied) ::unlink(to.c_str());
  return copied;
}

}  // namespace platform
