// The skin's bitmap checks: a file called complete really holds the pixel
// data its header promises (counted here without any wrap-around), and more
// bytes behind a complete file keep it complete; a file is within the skin's
// size exactly when its header claims no more than the largest side each way.
#include <cstdlib>
#include <optional>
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

struct Header {
  unsigned __int128 offset = 0, width = 0, height = 0, bits = 0, compression = 0, image_size = 0;
};

// The header's fields, or nothing where the header is not one we read.
std::optional<Header> ReadHeader(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  Header h;
  h.offset = Field(bytes, 10, 4);
  const auto info_size = Field(bytes, 14, 4);
  if (info_size == 12) {
    h.width = Field(bytes, 18, 2);
    h.height = Field(bytes, 20, 2);
    h.bits = Field(bytes, 24, 2);
    return h;
  }
  if (info_size < 40 || bytes.size() < 54) return std::nullopt;
  h.width = std::abs(static_cast<int64_t>(static_cast<int32_t>(Field(bytes, 18, 4))));
  h.height = std::abs(static_cast<int64_t>(static_cast<int32_t>(Field(bytes, 22, 4))));
  h.bits = Field(bytes, 28, 2);
  h.compression = Field(bytes, 30, 4);
  h.image_size = Field(bytes, 34, 4);
  return h;
}

// The promised end of the pixel data.
unsigned __int128 PromisedEnd(const Header& h) {
  const bool plain = h.compression == 0 || h.compression == 3;
  return h.offset + (plain ? (h.width * h.bits + 31) / 32 * 4 * h.height : h.image_size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  const std::optional<Header> header = ReadHeader(bytes);
  const auto side = static_cast<unsigned __int128>(platform::kLargestSkinPictureSide);
  FUZZ_CHECK(platform::BitmapWithinSkinSize(bytes) ==
             (header && header->width <= side && header->height <= side));
  if (!platform::BitmapDataComplete(bytes)) return 0;
  FUZZ_CHECK(header.has_value());
  FUZZ_CHECK(PromisedEnd(*header) <= bytes.size());
  bytes.push_back(0);
  FUZZ_CHECK(platform::BitmapDataComplete(bytes));
  return 0;
}
