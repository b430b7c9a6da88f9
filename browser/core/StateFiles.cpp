#include "browser/core/StateFiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ansi.h"
#include "platform/bytefile.h"
#include "platform/errors.h"
#include "platform/folderlock.h"
#include "platform/startfolder.h"
#include "platform/winpath.h"

namespace {

using platform::ByteFile;
using Bytes = std::vector<uint8_t>;

constexpr size_t kBlockSize = 65536;

// Appends everything from the file's position to its end.
void ReadRemainder(ByteFile& file, Bytes& bytes) {
  uint8_t block[kBlockSize];
  for (;;) {
    const size_t got = file.ReadBlock(block, sizeof block);
    bytes.insert(bytes.end(), block, block + got);
    if (got < sizeof block) return;
  }
}

// A whole file whose first byte must exist: an empty file raises "Read beyond
// end of file", the way the program's read-then-test-for-end loop fails on it.
Bytes ReadAtLeastOneByte(const char* name) {
  ByteFile file;
  file.Reset(name);
  Bytes bytes{file.Read()};
  ReadRemainder(file, bytes);
  file.Close();
  return bytes;
}

uint8_t ReadFirstByte(const char* name) {
  ByteFile file;
  file.Reset(name);
  const uint8_t first = file.Read();
  file.Close();
  return first;
}

Bytes StateBytesAndTemplate(char menu_state, int32_t level, char show_browser,
                            const Bytes& template_bytes) {
  // Sized once: growing a three-byte vector here trips a false bounds warning
  // in GCC 12's inlined copy.
  Bytes bytes(3 + template_bytes.size());
  bytes[0] = static_cast<uint8_t>(menu_state);
  bytes[1] = static_cast<uint8_t>(LevelDigit(level));
  bytes[2] = static_cast<uint8_t>(show_browser);
  std::copy(template_bytes.begin(), template_bytes.end(), bytes.begin() + 3);
  return bytes;
}

// Escapes for the bytes that carry meaning in the history file. They are the
// UTF-8 escapes of the same characters, so the stored address still opens the
// page it named.
const char* HistoryEscape(uint8_t byte) {
  switch (byte) {
    case kHistorySeparator:
      return "%C3%A4";
    case kHistoryTerminator:
      return "%C3%B6";
    case kEndOfTextFile:
      return "%1A";
    default:
      return nullptr;
  }
}

// Whether a read at close went through; a file that cannot be read then is no
// error of the close, which writes what the run knows instead.
template <typename Read>
bool TryToRead(Read read) {
  try {
    read();
    return true;
  } catch (const platform::EInOutError&) {
    return false;
  }
}

bool EndsHistoryEntry(uint8_t byte) {
  return byte == kHistorySeparator || byte == kHistoryTerminator || byte == kEndOfTextFile;
}

// The state files' folder in place but as a file: every name inside it is
// then refused by the system as a path through a file ("Invalid filename"),
// which says neither which file nor why. Said plainly instead, before any
// file is touched. Runs in the start folder.
void RefuseStateFolderThatIsAFile() {
  const std::filesystem::path folder = platform::ResolveFileName(kStateFolder);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  if (status.type() == std::filesystem::file_type::not_found ||
      status.type() == std::filesystem::file_type::directory) {
    return;
  }
  if (error) return;  // the file operations say what stands in the way
  throw platform::Exception(
      std::string(kStateFolder) + " is a file, not a folder: " +
      platform::Utf8ToAnsi(std::filesystem::absolute(folder, error).string()));
}

// Work on the state files: in the start folder, which must hold a folder of
// them (or nothing of that name).
class InStateFolder {
 public:
  InStateFolder() { RefuseStateFolderThatIsAFile(); }

 private:
  const platform::InStartFolder here_;
};

}  // namespace

SettingsBytes ReadSettings() {
  const InStateFolder here;
  ByteFile file;
  file.Reset(kSettingsFileAtStart);
  SettingsBytes settings;
  settings.menu_state = static_cast<char>(file.Read());
  settings.level_digit = static_cast<char>(file.Read());
  settings.show_browser = static_cast<char>(file.Read());
  file.Close();
  return settings;
}

int32_t LevelFromDigit(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  throw platform::EConvertError("'" + std::string(1, digit) + "' is not a valid integer value");
}

char LevelDigit(int32_t level) { return std::to_string(level)[0]; }

std::vector<uint8_t> ReadTemplate() {
  const InStateFolder here;
  return ReadAtLeastOneByte(kTemplateFile);
}

void RewriteSettings(int32_t level, char show_browser) {
  const InStateFolder here;
  const auto menu_state = static_cast<char>(ReadFirstByte(kSettingsFile));
  // Everything is read before the settings file is touched: a missing or empty
  // template used to leave the settings cut down to their three state bytes.
  const Bytes template_bytes = ReadTemplate();
  platform::ReplaceFileAtomically(
      kSettingsFile, StateBytesAndTemplate(menu_state, level, show_browser, template_bytes));
}

char ToggleSettingsMenuState(int32_t level, char show_browser,
                             const std::function<void(char old_state)>& before_write) {
  char old_state;
  Bytes template_bytes;
  {
    const InStateFolder here;
    old_state = static_cast<char>(ReadFirstByte(kSettingsFile));
    template_bytes = ReadAtLeastOneByte(kTemplateFile);
  }
  // The message box shown here runs a nested event loop: the current
  // directory is the user's again meanwhile.
  before_write(old_state);
  const InStateFolder here;
  Bytes contents;
  if (old_state == '0' || old_state == '1') {
    const char new_state = old_state == '0' ? '1' : '0';
    contents = StateBytesAndTemplate(new_state, level, show_browser, template_bytes);
  } else {
    // An unknown state is left alone and the template lands behind the file as
    // it stands now (the message shown before may have taken a while).
    contents = ReadAtLeastOneByte(kSettingsFile);
    contents.insert(contents.end(), template_bytes.begin(), template_bytes.end());
  }
  platform::ReplaceFileAtomically(kSettingsFile, contents);
  return old_state;
}

void ReadHistory(std::vector<std::string>& history) {
  const InStateFolder here;
  ByteFile file;
  file.Reset(kHistoryFile);
  // The caller's current entry takes the first bytes; without one there would
  // be nothing to append to.
  if (history.empty()) history.emplace_back();
  uint8_t block[kBlockSize];
  bool done = false;
  // A file without the terminator ends the list at its end (the program once
  // waited there for ever).
  while (!done) {
    const size_t got = file.ReadBlock(block, sizeof block);
    if (got == 0) break;
    const uint8_t* next = block;
    const uint8_t* const end = block + got;
    while (next < end) {
      const uint8_t* mark = next;
      while (mark < end && !EndsHistoryEntry(*mark)) ++mark;
      history.back().append(reinterpret_cast<const char*>(next), mark - next);
      if (mark == end) break;
      // Byte 26 marks the end of a text file; nothing behind it is history.
      if (*mark == kEndOfTextFile) {
        done = true;
        break;
      }
      history.emplace_back();
      if (*mark == kHistoryTerminator) {
        done = true;
        break;
      }
      next = mark + 1;
    }
  }
  file.Close();
}

std::vector<uint8_t> HistoryFileBytes(const std::vector<std::string>& history) {
  size_t size = 0;
  for (const std::string& entry : history) size += entry.size() + 1;
  Bytes bytes;
  bytes.reserve(size);
  for (size_t i = 0; i < history.size(); ++i) {
    for (const char c : history[i]) {
      const auto byte = static_cast<uint8_t>(c);
      if (const char* escape = HistoryEscape(byte)) {
        for (const char* e = escape; *e != '\0'; ++e) bytes.push_back(static_cast<uint8_t>(*e));
      } else {
        bytes.push_back(byte);
      }
    }
    bytes.push_back(i + 1 == history.size() ? kHistoryTerminator : kHistorySeparator);
  }
  return bytes;
}

void WriteHistory(const std::vector<std::string>& history) {
  const InStateFolder here;
  platform::ReplaceFileAtomically(kHistoryFileAtClose, HistoryFileBytes(history));
}

void WriteHistoryAtClose(const std::vector<std::string>& history, size_t run_start) {
  const InStateFolder here;
  const platform::FolderLock lock(kStateFolder);
  std::vector<std::string> merged(1);
  if (!TryToRead([&] { ReadHistory(merged); })) {
    merged = history;
  } else if (run_start < history.size()) {
    merged.insert(merged.end(), history.begin() + static_cast<std::ptrdiff_t>(run_start),
                  history.end());
  }
  platform::ReplaceFileAtomically(kHistoryFileAtClose, HistoryFileBytes(merged));
}

void ResetHistoryFile() {
  const InStateFolder here;
  platform::ReplaceFileAtomically(kHistoryFile, {kHistoryTerminator});
}

int32_t ReadPageCount() {
  const InStateFolder here;
  platform::Int32File file;
  file.Reset(kPageCountFile);
  const int32_t total = file.Read();
  file.Close();
  return total;
}

void WritePageCount(int32_t total) {
  const InStateFolder here;
  const auto bits = static_cast<uint32_t>(total);
  platform::ReplaceFileAtomically(
      kPageCountFile, {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                       static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)});
}

void WritePageCountAtClose(int32_t total, int32_t pages_this_run) {
  const InStateFolder here;
  const platform::FolderLock lock(kStateFolder);
  int32_t on_disk = 0;
  if (TryToRead([&] { on_disk = ReadPageCount(); })) {
    // The stored format's wrap-around, as every count of a page has.
    total = static_cast<int32_t>(static_cast<uint32_t>(on_disk) +
                                 static_cast<uint32_t>(pages_this_run));
  }
  WritePageCount(total);
}
