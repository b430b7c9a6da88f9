#include "platform/bytefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ansi.h"
#include "platform/errors.h"
#include "platform/winpath.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The run-time's codes for misuse of a file variable.
constexpr int kFileNotOpen = 103;
constexpr int kFileNotOpenForInput = 104;
constexpr int kFileNotOpenForOutput = 105;

fs::path ParentFolder(const fs::path& path) {
  fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// The process's umask, read without changing it (another thread may be
// making a file meanwhile); 022 where the system does not say.
mode_t CurrentUmask() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 022;
  char line[256];
  unsigned mask = 022;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
  }
  std::fclose(status);
  return static_cast<mode_t>(mask);
}

bool FolderExists(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

// Names with bytes below 32 name no file (IsValidFileName): "Invalid filename"
// before anything reaches the system.
fs::path ResolveProgramFileName(const std::wstring& name) {
  if (!IsValidFileName(name)) throw EInOutError(3);
  return ResolveFileName(name);
}

// What OpenForReading returns for a file the program does not read.
constexpr int kNotAProgramFile = -2;

bool IsProgramFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_size <= kLargestReadableFile;
}

// Opens a file the program reads. Anything but a regular file of a sane size
// is refused (kNotAProgramFile) without waiting: it is looked at before it is
// opened, so a device is never opened at all, and the open itself does not
// block (O_NONBLOCK), so a FIFO put there in between cannot hold it; the
// descriptor is checked again once open. Returns -1 with errno set when the
// system refuses the open.
int OpenForReading(const fs::path& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !IsProgramFile(st)) return kNotAProgramFile;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !IsProgramFile(st) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return kNotAProgramFile;
  }
  return fd;
}

// ENOENT alone cannot tell a missing file from a missing folder, and the
// program reports those differently ("File not found" / "Invalid filename").
[[noreturn]] void ThrowOpenFailure(int err, const fs::path& path) {
  const bool parent_exists = err != ENOENT || FolderExists(ParentFolder(path));
  throw EInOutError(InOutCodeFromErrno(err, parent_exists));
}

[[noreturn]] void ThrowErrno(int err) { throw EInOutError(InOutCodeFromErrno(err)); }

// After a short read: a stream error raises its errno, the end of the file
// does not.
void ThrowIfStreamError(std::FILE* file) {
  if (!std::ferror(file)) return;
  const int err = errno;
  std::clearerr(file);
  ThrowErrno(err);
}

// A file the user made read-only is refused, as the read-only attribute is
// on the system the program was written for, even for a user (root) whom
// POSIX access rights would let through.
void RefuseReadOnlyFile(const fs::path& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return;
  if ((st.st_mode & 0222) == 0) ThrowErrno(EACCES);
}

// The file a name finally stands for: a symbolic link is followed to its
// target (which need not exist yet), so replacing the file keeps the link.
fs::path FollowLinks(fs::path path) {
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : ParentFolder(path) / target;
  }
  return path;
}

// The temporary files of ReplaceFileAtomically: "." + target name + "." and
// six characters from mkstemp.
std::string TemporaryPrefixFor(const fs::path& target) {
  return "." + target.filename().string() + ".";
}
constexpr size_t kTemporarySuffixLength = 6;

}  // namespace

int InOutCodeFromErrno(int err, bool parent_exists) {
  switch (err) {
    case ENOENT:
      return parent_exists ? 2 : 3;
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return 5;
    case ENOSPC:
    case EDQUOT:
      return 101;
    case EIO:
      return 1117;
    case EEXIST:
      return 183;
    default:
      return 31;
  }
}

ByteFile::~ByteFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void ByteFile::Open(const std::wstring& name, const char* mode) {
  // Opening an open file variable starts over, as the run-time does.
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  const fs::path path = ResolveProgramFileName(name);
  const bool input = mode[0] == 'r';
  if (!input) RefuseReadOnlyFile(path);
  int flags = O_CLOEXEC;
  if (input) {
    flags |= O_RDONLY;
  } else if (mode[0] == 'w') {
    flags |= O_WRONLY | O_CREAT | O_TRUNC;
  } else {
    flags |= O_WRONLY | O_APPEND;  // no O_CREAT: appending needs the file to exist
  }
  // open() rather than fopen() so what is read can be refused on the very
  // descriptor that was opened.
  const int fd = input ? OpenForReading(path) : ::open(path.c_str(), flags, 0666);
  if (fd == kNotAProgramFile) throw EInOutError(InOutCodeFromErrno(EACCES));
  if (fd < 0) ThrowOpenFailure(errno, path);
  file_ = ::fdopen(fd, mode);
  if (file_ == nullptr) {
    const int err = errno;
    ::close(fd);
    ThrowErrno(err);
  }
  for_input_ = input;
}

void ByteFile::Reset(const std::string& name) { Open(AnsiToWide(name), "rb"); }
void ByteFile::Reset(const std::wstring& name) { Open(name, "rb"); }
void ByteFile::Rewrite(const std::string& name) { Open(AnsiToWide(name), "wb"); }
void ByteFile::Append(const std::string& name) { Open(AnsiToWide(name), "ab"); }

uint8_t ByteFile::Read() {
  if (file_ == nullptr) throw EInOutError(kFileNotOpen);
  if (!for_input_) throw EInOutError(kFileNotOpenForInput);
  const int c = std::getc(file_);
  if (c == EOF) {
    ThrowIfStreamError(file_);
    throw EInOutError(100);
  }
  return static_cast<uint8_t>(c);
}

size_t ByteFile::ReadBlock(uint8_t* buffer, size_t max) {
  if (file_ == nullptr) throw EInOutError(kFileNotOpen);
  if (!for_input_) throw EInOutError(kFileNotOpenForInput);
  const size_t got = std::fread(buffer, 1, max, file_);
  if (got < max) ThrowIfStreamError(file_);
  return got;
}

void ByteFile::Write(uint8_t byte) {
  if (file_ == nullptr) throw EInOutError(kFileNotOpen);
  if (for_input_) throw EInOutError(kFileNotOpenForOutput);
  if (std::putc(byte, file_) == EOF) ThrowErrno(errno);
}

void ByteFile::Flush() {
  if (file_ == nullptr) throw EInOutError(kFileNotOpen);
  if (!for_input_ && std::fflush(file_) != 0) ThrowErrno(errno);
}

bool ByteFile::Eof() {
  if (file_ == nullptr) throw EInOutError(kFileNotOpen);
  // A file being written is always at its end.
  if (!for_input_) return true;
  const int c = std::getc(file_);
  if (c == EOF) {
    ThrowIfStreamError(file_);
    return true;
  }
  std::ungetc(c, file_);
  return false;
}

void ByteFile::Close() {
  if (file_ == nullptr) throw EInOutError(kFileNotOpen);
  const int result = std::fclose(file_);
  const int err = errno;
  // The stream is gone even when fclose fails; never close it twice.
  file_ = nullptr;
  if (result != 0) ThrowErrno(err);
}

int32_t Int32File::Read() {
  uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    value |= static_cast<uint32_t>(bytes_.Read()) << shift;
  }
  return static_cast<int32_t>(value);
}

void Int32File::Write(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes_.Write(static_cast<uint8_t>(bits >> shift));
}

std::vector<uint8_t> ReadStream(const std::string& name) {
  if (!IsValidFileName(name)) throw EFOpenError(name);
  const int fd = OpenForReading(ResolveFileName(name));
  if (fd < 0) throw EFOpenError(name);
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ThrowErrno(err);
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return bytes;
}

void ReplaceFileAtomically(const std::string& name, const std::vector<uint8_t>& bytes) {
  ReplaceFileAtomically(AnsiToWide(name), bytes);
}

void ReplaceFileAtomically(const std::wstring& name, const std::vector<uint8_t>& bytes) {
  const fs::path target = FollowLinks(ResolveProgramFileName(name));
  const fs::path folder = ParentFolder(target);
  RefuseReadOnlyFile(target);

  // Created with mkstemp's 0600; a file that already exists keeps the access
  // its owner gave it, and a new one gets 0644 less what the user's umask
  // takes away, as for any other program's new file.
  mode_t mode = 0644 & ~CurrentUmask();
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;

  std::string temp_name =
      (folder / (TemporaryPrefixFor(target) + std::string(kTemporarySuffixLength, 'X'))).string();
  const int fd = ::mkstemp(temp_name.data());
  if (fd < 0) ThrowOpenFailure(errno, target);

  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp_name.c_str());
    ThrowErrno(err);
  }
  int err = 0;
  if (::fchmod(fd, mode) != 0 ||
      (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) ||
      std::fflush(file) != 0 || ::fsync(fd) != 0) {
    err = errno;
  }
  if (std::fclose(file) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp_name.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp_name.c_str());
    ThrowErrno(err);
  }

  // Make the rename itself durable; the new contents are already safe, so a
  // folder that refuses this is no reason to fail.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
}

void RemoveLeftoverTemporaries(const std::string& name) {
  const fs::path target = FollowLinks(ResolveFileName(name));
  const std::string prefix = TemporaryPrefixFor(target);
  std::error_code ec;
  for (fs::directory_iterator it(ParentFolder(target), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() == prefix.size() + kTemporarySuffixLength && entry.rfind(prefix, 0) == 0 &&
        it->is_regular_file(ec)) {
      fs::remove(it->path(), ec);
    }
  }
}

}  // namespace platform
