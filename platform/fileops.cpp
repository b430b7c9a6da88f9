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

constexpr mode_t kFolderRights = 0755;
constexpr mode_t kPrivateFolderRights = 0700;
constexpr mode_t kFileRights = 0644;
constexpr mode_t kProgramRights = 0755;

}  // namespace

void CreateOneFolder(const std::string& name, bool owner_only) {
  const std::filesystem::path path = ResolveFileName(name);
  // mkdir's ENOENT never means the new folder itself: a folder above it is
  // missing, or the name is empty. The umask takes its rights away from the
  // ones asked for here, as it does for every program of the user's.
  if (::mkdir(path.c_str(), owner_only ? kPrivateFolderRights : kFolderRights) != 0) {
    throw EInOutError(InOutCodeFromErrno(errno, /*parent_exists=*/false));
  }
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
  const int flags =
      O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (fail_if_exists ? O_EXCL : O_TRUNC);
  const mode_t rights = program ? kProgramRights : kFileRights;
  const int out = ::open(to.c_str(), flags, rights);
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

void WriteNewFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = ResolveFileName(name);
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileRights);
  if (fd < 0) throw EInOutError(InOutCodeFromErrno(errno, /*parent_exists=*/false));
  int err = 0;
  if (!WriteAll(fd, bytes.data(), bytes.size())) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) throw EInOutError(InOutCodeFromErrno(err));
}

}  // namespace platform
