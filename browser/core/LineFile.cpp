/*
 * Reads and rewrites small line-based files under a size cap while keeping a copy of what a read
 * could not take in. Read turns away anything but a regular file, loads at most one byte past the
 * cap and feeds whole lines to a callback. What it had to leave is returned as text and remembered
 * in two flags. Write obeys those flags, so they only protect a file that was read first: one
 * stops the write, the other has the old file renamed beforehand. A separate sweep deletes
 * temporaries left by interrupted writes.
 */
#include "browser/core/LineFile.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/ansi.h"
#include "platform/errors.h"
#include "platform/userfolders.h"

namespace fs = std::filesystem;

namespace {

std::string Shown(const fs::path& path) { return platform::Utf8ToAnsi(path.string()); }

std::string SystemReason(int err) { return platform::Utf8ToAnsi(std::strerror(err)); }

// The set-aside copy of a file: "<name>.bad" beside it.
fs::path SetAsideName(const fs::path& path) {
  fs::path bad = path;
  bad += ".bad";
  return bad;
}

// GLib's temporary for an atomic write of `path`: "<name>." and six letters
// or digits.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  constexpr size_t kRandomPart = 6;
  // For the name "log" only entries of 3 + 1 + 6 = 10 characters fit, so "log.bad" with its 7 is
  // not taken for a temporary.
  if (entry.size() != name.size() + 1 + kRandomPart || entry.compare(0, name.size(), name) != 0 ||
      entry[name.size()] != '.') {
    return false;
  }
  for (size_t at = name.size() + 1; at < entry.size(); ++at) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char
    // beyond ASCII can be.
    if (!std::isalnum(static_cast<unsigned char>(entry[at]))) return false;
  }
  return true;
}

// The first `most` bytes of a file, or what stands in the way of reading it.
struct FileStart {
  enum class Kind { kText, kMissing, kNotAFile, kUnreadable } kind;
  std::string text;
  int error = 0;  // why it is unreadable
};

FileStart ReadStart(const fs::path& path, size_t most) {
  // Not blocking: a FIFO put there since the caller looked is refused below,
  // not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    // ENOTDIR means that a parent in the path is no folder, so the file cannot exist either; both
    // count as missing, not as a failure.
    if (err == ENOENT || err == ENOTDIR) return {FileStart::Kind::kMissing, "", 0};
    return {FileStart::Kind::kUnreadable, "", err};
  }
  FileStart start{FileStart::Kind::kText, "", 0};
  struct stat st;
  // Asks the open descriptor, not the path, so the answer holds for the very thing that is read
  // below.
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) start.kind = FileStart::Kind::kNotAFile;
  char buffer[65536];
  while (start.kind == FileStart::Kind::kText && start.text.size() < most) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, most - start.text.size()));
    if (got < 0 && errno == EINTR) continue;
    // A failure midway drops the text gathered so far, so that a partial read cannot pass for the
    // whole file.
    if (got < 0) start = {FileStart::Kind::kUnreadable, "", errno};
    if (got <= 0) break;
    start.text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return start;
}

}  // namespace

size_t TakeLines(std::string_view text, const std::function<bool(std::string_view line)>& take) {
  size_t refused = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Without a further "\n", end is npos and substr takes the rest: "a\nb" gives "a" and "b",
    // while "a\n" gives just "a".
    const std::string_view line = text.substr(0, end);
    if (!take(line)) ++refused;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return refused;
}

std::string NotAFileProblem(const fs::path& path) {
  struct stat st;
  // A failed stat yields no problem here; in Read, the open that follows then finds the reason.
  // Links are followed, so a link to a regular file passes.
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  return Shown(path) + (S_ISDIR(st.st_mode) ? " is a folder, not a file" : " is not a file");
}

std::string LineFile::Read(const std::function<bool(std::string_view line)>& take) {
  set_aside_first_ = false;
  not_a_file_ = false;
  // Looked at before it is opened: a device there is never opened at all.
  const std::string not_a_file = NotAFileProblem(path_);
  if (!not_a_file.empty()) {
    not_a_file_ = true;
    return not_a_file;
  }
  // One byte more than the largest file tells a file that is larger.
  const FileStart start = ReadStart(path_, kLargestLineFile + 1);
  const std::string set_aside = "; it is set aside as " + Shown(SetAsideName(path_).filename()) +
                                " before it is next written";
  switch (start.kind) {
    case FileStart::Kind::kMissing:
      return "";
    case FileStart::Kind::kNotAFile:
      not_a_file_ = true;
      return Shown(path_) + " is not a file";
    case FileStart::Kind::kUnreadable:
      set_aside_first_ = true;
      return Shown(path_) + " could not be read (" + SystemReason(start.error) + ")" + set_aside;
    case FileStart::Kind::kText:
      break;
  }
  std::string_view text = start.text;
  const bool cut = text.size() > kLargestLineFile;
  if (cut) {
    // The line the limit cuts through is not read either.
    const size_t last_end = text.rfind('\n', kLargestLineFile - 1);
    // Cuts after the last line end within the limit; if there is none, no line is handed out at
    // all.
    text = text.substr(0, last_end == std::string_view::npos ? 0 : last_end + 1);
  }
  const size_t refused = TakeLines(text, take);
  if (!cut && refused == 0) return "";
  set_aside_first_ = true;
  std::string unread;
  if (cut) {
    unread = "what lies past its first " + std::to_string(kLargestLineFile) + " bytes was not read";
  }
  if (refused != 0) {
    unread +=
        (cut ? ", and " : "") + std::to_string(refused) +
        (refused == 1 ? " line not understood was skipped" : " lines not understood were skipped");
  }
  return Shown(path_) + ": " + unread + set_aside;
}

size_t LineFile::Write(const std::vector<std::string>& lines) {
  if (not_a_file_) return 0;
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  // Lines go from the front until the rest fits. With a limit of 10, lines of 4, 3 and 5 bytes
  // need 5 + 4 + 6 = 15; dropping the first leaves 10, so first ends at 1.
  size_t first = 0;
  while (size > kLargestLineFile) size -= lines[first++].size() + 1;
  std::string text;
  text.reserve(size);
  for (size_t at = first; at < lines.size(); ++at) text.append(lines[at]).push_back('\n');

  platform::MakePrivateFolder(path_.parent_path());
  if (set_aside_first_) {
    const fs::path bad = SetAsideName(path_);
    // ENOENT is no failure: the file has gone since it was read, so there is nothing to set aside.
    if (::rename(path_.c_str(), bad.c_str()) != 0 && errno != ENOENT) {
      // Saved at once, since building the message may change errno.
      const int err = errno;
      throw platform::Exception(Shown(path_) + " could not be set aside as " + Shown(bad) + " (" +
                                SystemReason(err) + ")");
    }
    // Cleared once the old file is out of the way; otherwise the next Write would rename the fresh
    // file over the ".bad" copy.
    set_aside_first_ = false;
  }
  GError* error = nullptr;
  if (!g_file_set_contents_full(path_.c_str(), text.data(), static_cast<gssize>(text.size()),
                                G_FILE_SET_CONTENTS_CONSISTENT, 0644, &error)) {
    // Copied before g_error_free releases the message.
    const std::string reason = platform::Utf8ToAnsi(error->message);
    g_error_free(error);
    throw platform::Exception(reason);
  }
  return first;
}

void RemoveLeftoverLineFileTemporaries(const fs::path& path) {
  const std::string name = path.filename().string();
  std::error_code error;
  for (fs::directory_iterator it(path.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    // Kept apart from the error that ends the loop, so one temporary that cannot be removed does
    // not stop the sweep.
    std::error_code ignored;
    if (IsTemporaryOf(it->path().filename().string(), name) && it->is_regular_file(ignored)) {
      fs::remove(it->path(), ignored);
    }
  }
}
