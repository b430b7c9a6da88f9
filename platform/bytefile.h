// Files of single bytes and of 4-byte records, read and written one element at
// a time with the run-time's failure rules: every open, read, write and close
// that fails throws EInOutError. Names are program file names ("config\x.cfg"),
// resolved through winpath; a name holding a byte below 32 is refused as
// "Invalid filename" (see IsValidFileName) by every open and by
// ReplaceFileAtomically.
//
// What is read (ByteFile::Reset, Int32File::Reset, ReadStream) must be a
// regular file (or a link to one) of at most kLargestReadableFile bytes. A
// FIFO, a device, a socket or a folder, or a larger file, is refused at once,
// without waiting for a writer and without reading a byte, the way a file that
// cannot be read is: Reset raises "File access denied", ReadStream "Cannot
// open file %s". Otherwise a FIFO in place of a state file would hold the
// program before its first window (where not even SIGTERM ends it), and a
// link to /dev/zero would be read until memory runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The largest file the program reads. Its own files are small: the history,
// the largest, grows by one address per page visited, and 64 MiB holds more
// than a million addresses of 50 bytes (a lifetime of browsing takes a few
// megabytes); a skin picture of the largest size the skin takes (graphics.h)
// is 16 MiB. A larger file is no file of the program's, and reading it would
// only fill memory and hold up the start.
inline constexpr int64_t kLargestReadableFile = int64_t{64} << 20;

// Maps an errno value to the run-time's I/O result code (ENOENT -> 2 or 3,
// EACCES -> 5, ENOSPC -> 101, EEXIST -> 183, ...).
int InOutCodeFromErrno(int err, bool parent_exists = true);

class ByteFile {
 public:
  ByteFile() = default;
  ~ByteFile();  // closes silently when still open
  ByteFile(const ByteFile&) = delete;
  ByteFile& operator=(const ByteFile&) = delete;

  void Reset(const std::string& name);    // open an existing file for reading
  void Reset(const std::wstring& name);   // the same, for a name in any script
  void Rewrite(const std::string& name);  // create anew, truncating
  void Append(const std::string& name);   // open an existing file, write at its end
  uint8_t Read();                         // 100 "Read beyond end of file" at the end
  // Reads up to `max` bytes into `buffer` and returns how many it read: fewer
  // than `max` only at the end of the file, 0 there. The end of the file is no
  // error here (the caller sees the count); every other failure raises as Read
  // does. For whole files, where a call per byte costs too much.
  size_t ReadBlock(uint8_t* buffer, size_t max);
  void Write(uint8_t byte);
  void Flush();
  bool Eof();
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  void Open(const std::wstring& name, const char* mode);
  std::FILE* file_ = nullptr;
  bool for_input_ = false;  // opened by Reset; Rewrite and Append only write
};

// A file of signed 32-bit little-endian records.
class Int32File {
 public:
  void Reset(const std::string& name) { bytes_.Reset(name); }
  void Rewrite(const std::string& name) { bytes_.Rewrite(name); }
  int32_t Read();  // a short record raises "Read beyond end of file"
  void Write(int32_t value);
  void Close() { bytes_.Close(); }

 private:
  ByteFile bytes_;
};

// Reads a whole file as a stream: a file that cannot be opened, or is refused
// as above, raises EFOpenError with the name as given.
std::vector<uint8_t> ReadStream(const std::string& name);

// Replaces a file atomically: the bytes go to a temporary file in the same
// folder, which is flushed to disk and renamed over the target, so a failure
// at any point leaves the old file whole. A symbolic link is followed and its
// target replaced. Failures raise EInOutError; a file without any write
// permission raises "File access denied" and stays as it is (so does opening
// one with Rewrite or Append).
void ReplaceFileAtomically(const std::string& name, const std::vector<uint8_t>& bytes);
// The same for a name in any script (winpath.h).
void ReplaceFileAtomically(const std::wstring& name, const std::vector<uint8_t>& bytes);

// Removes the temporary files that writes of ReplaceFileAtomically to `name`
// left behind when the process was killed in the middle. Never raises.
void RemoveLeftoverTemporaries(const std::string& name);

}  // namespace platform
