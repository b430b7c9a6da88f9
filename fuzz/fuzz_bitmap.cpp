// The skin's bitmap check: a file it calls complete really holds the pixel
// data its header promises (counted here without any wrap-around), and more
// bytes behind a complete file keep it complete.
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/graphics.h"

namespace {

unsigned __int128 Field(const std::vector<uint8_t>& bytes, size_t at, size_t width) {
  unsigned __int128 value = 0;
  for (size_t i = 0; i < width; ++i)
    value |= static_cast<unsigned __int128>(bytes[at + i]) << (8 * i);
  return value;
}

// The promised end of the pixel data, or 0 where the header is not one we read.
unsigned __int128 PromisedEnd(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 26) return 0;
  const auto offset = Field(bytes, 10, 4);
  const auto info_size = Field(bytes, 14, 4);
  unsigned __int128 width, height, bits, compression = 0, image_size = 0;
  if (info_size == 12) {
    width = Field(bytes, 18, 2);
    height = Field(bytes, 20, 2);
    bits = Field(bytes, 24, 2);
  } else {
    if (bytes.size() < 54) return 0;
    width = std::abs(static_cast<int64_t>(static_cast<int32_t>(Field(bytes, 18, 4))));
    height = std::abs(static_cast<int64_t>(static_cast<int32_t>(Field(bytes, 22, 4))));
    bits = Field(bytes, 28, 2);
    compression = Field(bytes, 30, 4);
    image_size = Field(bytes, 34, 4);
  }
  const bool plain = compression == 0 || compression == 3;
  return offset + (plain ? (width * bits + 31) / 32 * 4 * height : image_size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (!platform::BitmapDataComplete(bytes)) return 0;
  FUZZ_CHECK(bytes[0] == 'B' && bytes[1] == 'M');
  FUZZ_CHECK(PromisedEnd(bytes) <= bytes.size());
  bytes.push_back(0);
  FUZZ_CHECK(platform::BitmapDataComplete(bytes));
  return 0;
}
