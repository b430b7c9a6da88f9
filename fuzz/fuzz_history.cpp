// The history file: whatever it holds, no entry read from it holds a byte
// that separates or ends entries, and the list written at close reads back
// the same. Any list of entries, written and read again, keeps every entry
// (those holding a separator byte come back escaped) and its length.
#include <fuzzer/FuzzedDataProvider.h>

#include "browser/core/StateFiles.h"
#include "fuzz/fuzz_support.h"

namespace {

bool HoldsSeparator(const std::string& entry) {
  for (const char c : entry) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == kHistorySeparator || byte == kHistoryTerminator || byte == kEndOfTextFile)
      return true;
  }
  return false;
}

std::vector<std::string> ReadBack() {
  std::vector<std::string> history{""};
  ReadHistory(history);
  return history;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterWorkFolder();
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) {
    // Outside bytes in the file.
    fuzz::WriteFile("config/history.cfg", input.ConsumeRemainingBytesAsString());
    const std::vector<std::string> history = ReadBack();
    for (const std::string& entry : history) FUZZ_CHECK(!HoldsSeparator(entry));
    WriteHistory(history);
    // What the close sequence writes, the next start reads: the list as it
    // was, the first entry joined to the (empty) current one, and the empty
    // entry the terminator opens.
    std::vector<std::string> expected = history;
    expected.emplace_back();
    FUZZ_CHECK(ReadBack() == expected);
  } else {
    // Entries the program collected (addresses, titles) of any bytes.
    std::vector<std::string> entries;
    while (input.remaining_bytes() > 0 && entries.size() < 64)
      entries.push_back(input.ConsumeRandomLengthString(128));
    WriteHistory(entries);
    const std::vector<std::string> history = ReadBack();
    FUZZ_CHECK(history.size() == (entries.empty() ? 1 : entries.size() + 1));
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string& read = history[i];
      FUZZ_CHECK(!HoldsSeparator(read));
      if (!HoldsSeparator(entries[i])) FUZZ_CHECK(read == entries[i]);
    }
  }
  return 0;
}
