#include "browser/core/StateFiles.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bytefile.h"
#include "platform/errors.h"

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
  Bytes bytes{static_cast<uint8_t>(menu_state), static_cast<uint8_t>(LevelDigit(level)),
              static_cast<uint8_t>(show_browser)};
  bytes.insert(bytes.end(), template_bytes.begin(), template_bytes.end());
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

bool EndsHistoryEntry(uint8_t byte) {
  return byte == kHistorySeparator || byte == kHistoryTerminator || byte == kEndOfTextFile;
}

}  // namespace

SettingsBytes ReadSettings() {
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

std::vector<uint8_t> ReadTemplate() { return ReadAtLeastOneByte(kTemplateFile); }

void RewriteSettings(int32_t level, char show_browser) {
  const auto menu_state = static_cast<char>(ReadFirstByte(kSettingsFile));
  // Everything is read before the settings file is touched: a missing or empty
  // template used to leave the settings cut down to their three state bytes.
  const Bytes template_bytes = ReadTemplate();
  platform::ReplaceFileAtomically(
      kSettingsFile, StateBytesAndTemplate(menu_state, level, show_browser, template_bytes));
}

char ToggleSettingsMenuState(int32_t level, char show_browser,
                             const std::function<void(char old_state)>& before_write) {
  const auto old_state = static_cast<char>(ReadFirstByte(kSettingsFile));
  before_write(old_state);
  Bytes contents;
  if (old_state == '0' || old_state == '1') {
    const char new_state = old_state == '0' ? '1' : '0';
    contents = StateBytesAndTemplate(new_state, level, show_browser, ReadTemplate());
  } else {
    // An unknown state is left alone and the template lands behind the file as
    // it stands now (the message shown before may have taken a while).
    contents = ReadAtLeastOneByte(kSettingsFile);
    const Bytes template_bytes = ReadTemplate();
    contents.insert(contents.end(), template_bytes.begin(), template_bytes.end());
  }
  platform::ReplaceFileAtomically(kSettingsFile, contents);
  return old_state;
}

void ReadHistory(std::vector<std::string>& history) {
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
  platform::ReplaceFileAtomically(kHistoryFileAtClose, HistoryFileBytes(history));
}

void ResetHistoryFile() { platform::ReplaceFileAtomically(kHistoryFile, {kHistoryTerminator}); }

int32_t ReadPageCount() {
  platform::Int32File file;
  file.Reset(kPageCountFile);
  const int32_t total = file.Read();
  file.Close();
  return total;
}

void WritePageCount(int32_t total) {
  const auto bits = static_cast<uint32_t>(total);
  platform::ReplaceFileAtomically(
      kPageCountFile, {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                       static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)});
}
