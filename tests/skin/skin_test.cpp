// Checks the skin pictures drawn at build time: the program loads them by name
// with a plain bitmap reader, so the headers and sizes must be exactly right.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/graphics.h"

namespace {

const std::string kImages = KELVORANT_GENERATED_ASSETS_DIR "/imgs/";

// A file that cannot be opened yields an empty vector, not an error, so callers check the size
// before they index into the result.
std::vector<uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(kImages + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Low byte first: 0xB8 0x01 reads as 0x01B8, 440. Nothing checks bounds here, so the caller must
// know that at + 1 lies inside the vector.
uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }
// Le16 already returns an unsigned 32-bit value, so shifting the upper half by 16 cannot run into
// a sign bit.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return Le16(b, at) | Le16(b, at + 2) << 16;
}

struct Rgb {
  uint8_t r, g, b;
  // Gives Rgb the ordering std::set needs and, with it, the equality used to compare whole pixel
  // vectors.
  auto operator<=>(const Rgb&) const = default;
};

// The pixels of a file that has already passed the header test, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;

  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A file too short for its header or its pixels records a test failure and comes back as an empty
// picture, without stopping the caller. Tests that index pixels must first assert that there are
// some.
Picture Load(const std::string& name) {
  const std::vector<uint8_t> bytes = ReadFile(name);
  Picture picture;
  if (bytes.size() < 54) {
    ADD_FAILURE() << name << " is missing or too short";
    return picture;
  }
  picture.width = static_cast<int>(Le32(bytes, 18));
  picture.height = static_cast<int>(Le32(bytes, 22));
  // Each stored row is padded to a multiple of four bytes: 85 pixels take 255 bytes, and (255 + 3)
  // with the low two bits cleared gives 256.
  const size_t row_size = (static_cast<size_t>(picture.width) * 3 + 3) & ~size_t{3};
  if (bytes.size() < 54 + row_size * picture.height) {
    ADD_FAILURE() << name << " is shorter than its pixels";
    return Picture{};
  }
  for (int y = 0; y < picture.height; ++y) {
    // With 92 rows, the top row (y = 0) is read from stored row 91, the last in the file.
    const size_t row = Le32(bytes, 10) + row_size * (picture.height - 1 - y);  // bottom-up
    for (int x = 0; x < picture.width; ++x) {
      const size_t p = row + 3 * static_cast<size_t>(x);
      // The file stores blue, green, red; the order is turned round to fill Rgb.
      picture.pixels.push_back({bytes[p + 2], bytes[p + 1], bytes[p]});
    }
  }
  return picture;
}

struct Expected {
  const char* name;
  int width;
  int height;
};

// Only the 440-pixel rows, 1320 bytes, are a multiple of four by themselves; the other widths here
// exercise the row padding.
constexpr Expected kPictures[] = {
    {"bgimg.bmp", 440, 92},        {"big-bgimg.bmp", 440, 92},   {"go-but.bmp", 75, 21},
    {"go-but-active.bmp", 75, 21}, {"rew-but.bmp", 85, 25},      {"rew-but-active.bmp", 85, 25},
    {"s-but.bmp", 85, 25},         {"s-but-active.bmp", 85, 25}, {"f-but.bmp", 85, 25},
    {"f-but-active.bmp", 85, 25},  {"r-but.bmp", 85, 25},        {"r-but-active.bmp", 85, 25},
    {"gauge.bmp", 430, 20},        {"meter.bmp", 30, 20},
};

TEST(SkinTest, EveryPictureIsAPlain24BitBitmapOfItsSize) {
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(e.name);
    const std::vector<uint8_t> b = ReadFile(e.name);
    // Fatal, because the checks below index into the header; it ends the whole test, so later
    // pictures in the table go unchecked.
    ASSERT_GE(b.size(), 54u) << "missing or cut short";
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le32(b, 2), b.size()) << "bfSize";
    EXPECT_EQ(Le32(b, 10), 54u) << "bfOffBits";
    EXPECT_EQ(Le32(b, 14), 40u) << "biSize";
    EXPECT_EQ(static_cast<int32_t>(Le32(b, 18)), e.width);
    // Positive: rows stored bottom-up, which every reader understands.
    EXPECT_EQ(static_cast<int32_t>(Le32(b, 22)), e.height);
    EXPECT_EQ(Le16(b, 26), 1u) << "biPlanes";
    EXPECT_EQ(Le16(b, 28), 24u) << "biBitCount";
    EXPECT_EQ(Le32(b, 30), 0u) << "biCompression must be BI_RGB";
    // The same rounding as in Load, by division: 85 pixels give 258 / 4 * 4 = 256 bytes, so 25
    // rows take 6400 and the file 6454.
    const uint32_t row_size = (static_cast<uint32_t>(e.width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(Le32(b, 34), row_size * e.height) << "biSizeImage";
    EXPECT_EQ(b.size(), 54 + row_size * e.height) << "rows not padded to four bytes";
  }
}

TEST(SkinTest, PicturesAreDrawnNotFlatFills) {
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(e.name);
    const Picture picture = Load(e.name);
    // The set keeps one of each colour, so a flat fill counts 1, and a picture that failed to load
    // counts 0 and fails here too.
    const std::set<Rgb> colours(picture.pixels.begin(), picture.pixels.end());
    EXPECT_GE(colours.size(), 4u);
  }
}

// The mean of r + g + b per pixel, so it runs from 0 to 765. An empty picture gives 0 instead of
// dividing by zero.
double Brightness(const Picture& picture) {
  double sum = 0;
  for (const Rgb& c : picture.pixels) sum += c.r + c.g + c.b;
  return picture.pixels.empty() ? 0 : sum / picture.pixels.size();
}

TEST(SkinTest, PressedButtonsLookPushedIn) {
  for (const char* button : {"go-but", "rew-but", "s-but", "f-but", "r-but"}) {
    SCOPED_TRACE(button);
    const Picture normal = Load(std::string(button) + ".bmp");
    const Picture pressed = Load(std::string(button) + "-active.bmp");
    // A missing pressed picture would pass both comparisons below as different and darker, but
    // Load has already failed the test for it.
    ASSERT_FALSE(normal.pixels.empty());
    EXPECT_TRUE(normal.pixels != pressed.pixels) << "the pressed face is a copy of the normal one";
    EXPECT_LT(Brightness(pressed), Brightness(normal)) << "a pressed face is the darker one";
  }
}

// The browser window stretches its header sideways to the window width: any
// change of colour along a row would smear when stretched.
TEST(SkinTest, HeaderBackgroundStretchesSideways) {
  const Picture header = Load("big-bgimg.bmp");
  ASSERT_FALSE(header.pixels.empty());
  for (int y = 0; y < header.height; ++y) {
    for (int x = 1; x < header.width; ++x) {
      ASSERT_EQ(header.At(x, y), header.At(0, y)) << "row " << y << ", column " << x;
    }
  }
}

TEST(SkinTest, ABitmapShorterThanItsHeaderPromisesIsInvalid) {
  const std::vector<uint8_t> whole = ReadFile("rew-but.bmp");
  ASSERT_GT(whole.size(), 100u);
  // Drops bytes from the end only, so the header still promises the full size. drop must not
  // exceed the file's length.
  auto cut = [&](size_t drop) { return std::vector<uint8_t>(whole.begin(), whole.end() - drop); };
  std::vector<uint8_t> not_a_bitmap = whole;
  not_a_bitmap[0] = 'X';
  // 2^31 pixels of 6144 bits a row, 2^30 rows: more bytes than 64 bits count.
  std::vector<uint8_t> beyond_64_bits = whole;
  // Overwrites width, height and bits per pixel, low byte first. The last is a two-byte field, but
  // the upper half of 6144 is zero, so the compression bytes it spills into stay 0. The pixel data
  // would need 3 * 2^69 bytes, which wraps to exactly 0 in 64 bits: a size check that multiplies
  // without guarding against overflow would accept the file.
  for (const auto& [at, value] : {std::pair{18, 0x80000000u}, {22, 0x40000000u}, {28, 6144u}}) {
    for (int i = 0; i < 4; ++i) beyond_64_bits[at + i] = (value >> (8 * i)) & 0xFF;
  }
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    bool complete;
  } rows[] = {
      {"whole", whole, true},
      {"one byte short", cut(1), false},
      {"half the pixels", cut(whole.size() / 2), false},
      {"header only", std::vector<uint8_t>(whole.begin(), whole.begin() + 54), false},
      {"nothing", {}, false},
      {"not a bitmap", not_a_bitmap, false},
      {"rows beyond 64 bits", beyond_64_bits, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(platform::BitmapDataComplete(row.bytes), row.complete) << row.name;
  }
}

}  // namespace
