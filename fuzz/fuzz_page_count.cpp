// The page count: the first 4-byte record, little-endian; a shorter file
// raises "Read beyond end of file". What is written reads back the same.
#include <cstring>

#include "browser/core/StateFiles.h"
#include "fuzz/fuzz_support.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterWorkFolder();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile("config/stat.cfg", bytes);
  int32_t total = 0;
  try {
    total = ReadPageCount();
    FUZZ_CHECK(size >= 4);
    const uint32_t expected = data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24;
    FUZZ_CHECK(static_cast<uint32_t>(total) == expected);
  } catch (const platform::EInOutError& e) {
    FUZZ_CHECK(size < 4 && e.ErrorCode() == 100);
    return 0;
  }
  // The close sequence adds this run's pages; any count survives the file.
  const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(total) + 1);
  WritePageCount(next);
  FUZZ_CHECK(fuzz::FileBytes("config/stat.cfg").size() == 4);
  FUZZ_CHECK(ReadPageCount() == next);
  return 0;
}
