// The browser's own small files in its data folder ("webdata"): one entry per
// line, each line ended by "\n", at most kLargestLineFile bytes. A file is
// read for what can be read: the lines its owner does not understand are
// skipped and counted, and what lies past the limit is not read. A file of
// which anything was left unread is never written over as it stands: it is
// renamed to "<name>.bad" first, so a file of a later version, or one damaged
// by hand, keeps its lines for whoever wants them back. Writes replace the
// file whole or not at all (a temporary "<name>.XXXXXX" renamed over it).
// The texts it returns and raises are Windows-1252, as the program's are.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The largest line file read or written: a line is a few dozen bytes, so a
// mebibyte holds tens of thousands of entries. A larger file is no file of
// ours, and reading it whole would only fill memory.
inline constexpr size_t kLargestLineFile = size_t{1} << 20;

// Hands `take` each line of `text`, first to last, without its "\n" (a last
// line without one too); returns how many lines `take` did not understand.
size_t TakeLines(std::string_view text, const std::function<bool(std::string_view line)>& take);

// Why a line file cannot be kept at `path`: "<path> is a folder, not a file",
// or "<path> is not a file" for a FIFO, device or socket there; empty for a
// file, for nothing there and for a path that cannot be looked at.
std::string NotAFileProblem(const std::filesystem::path& path);

class LineFile {
 public:
  explicit LineFile(std::filesystem::path path) : path_(std::move(path)) {}

  // Hands `take` the lines of the file as TakeLines does. Returns what the
  // log should say of what was left unread (lines not understood, what lies
  // past kLargestLineFile, a file that could not be read at all), empty when
  // the whole file was read or there is none. Something other than a file in
  // its place is neither read nor written afterwards: the text is then
  // NotAFileProblem's.
  std::string Read(const std::function<bool(std::string_view line)>& take);
  // Whether the last Read found something other than a file in its place.
  bool NotAFile() const { return not_a_file_; }

  // Replaces the file with `lines`, each ended by "\n"; the first lines are
  // left out as far as needed to keep the file within kLargestLineFile, and
  // their count is returned. Makes the folder (for the user alone) when it is
  // missing. When the last Read left part of the file unread, the file is
  // first renamed to "<name>.bad" (over an earlier one). Writes nothing where
  // Read found something other than a file. A file that cannot be set aside
  // or written raises platform::Exception saying why, and stays as it is.
  size_t Write(const std::vector<std::string>& lines);

 private:
  std::filesystem::path path_;
  bool set_aside_first_ = false;  // the last Read left something unread
  bool not_a_file_ = false;
};

// Removes the temporary files that writes of the line file `path` left
// behind when the program was killed in the middle. Never raises.
void RemoveLeftoverLineFileTemporaries(const std::filesystem::path& path);
