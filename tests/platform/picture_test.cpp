// Skin pictures loaded from files under the real toolkit: a file that is no
// skin picture is refused at once, before anything is decoded, and the picture
// shown stays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/graphics.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void Put(Bytes& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A 24-bit bitmap of black pixels; a negative height stores the rows top-down.
Bytes PlainBitmap(int32_t width, int32_t height) {
  const uint32_t row = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
  const uint32_t data = row * static_cast<uint32_t>(std::abs(height));
  Bytes bytes(54 + data, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
  Put(bytes, 10, 54, 4);
  Put(bytes, 14, 40, 4);
  Put(bytes, 18, static_cast<uint32_t>(width), 4);
  Put(bytes, 22, static_cast<uint32_t>(height), 4);
  Put(bytes, 26, 1, 2);
  Put(bytes, 28, 24, 2);
  Put(bytes, 34, data, 4);
  return bytes;
}

// The same with the old 12-byte core header, whose sizes are 16 bits.
Bytes CoreBitmap(uint16_t width, uint16_t height) {
  const uint32_t row = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
  Bytes bytes(26 + row * height, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
  Put(bytes, 10, 26, 4);
  Put(bytes, 14, 12, 4);
  Put(bytes, 18, width, 2);
  Put(bytes, 20, height, 2);
  Put(bytes, 22, 1, 2);
  Put(bytes, 24, 24, 2);
  return bytes;
}

// A run-length coded 8-bit bitmap of about 1 KB whose pixels are all made by
// the decoder: a palette and one "end of bitmap" code.
Bytes RunLengthBitmap(int32_t width, int32_t height) {
  Bytes bytes(54 + 1024 + 2, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
  Put(bytes, 10, 54 + 1024, 4);
  Put(bytes, 14, 40, 4);
  Put(bytes, 18, static_cast<uint32_t>(width), 4);
  Put(bytes, 22, static_cast<uint32_t>(height), 4);
  Put(bytes, 26, 1, 2);
  Put(bytes, 28, 8, 2);
  Put(bytes, 30, 1, 4);  // RLE8
  Put(bytes, 34, 2, 4);
  Put(bytes, 46, 256, 4);
  bytes[54 + 1024 + 1] = 1;  // 0, 1: end of bitmap
  return bytes;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

TEST(PictureTest, WhatIsNoSkinPictureIsRefusedAtOnceAndThePictureStays) {
  const TempFolder folder("picture");
  fs::create_directory("imgs");
  ASSERT_EQ(::mkfifo("imgs/pipe.bmp", 0644), 0);
  fs::create_symlink("pipe.bmp", "imgs/pipe-link.bmp");
  fs::create_symlink("/dev/zero", "imgs/zero.bmp");

  auto* frame = new wxFrame(nullptr, wxID_ANY, "pictures");
  auto* surface = new platform::GraphicSurface(frame);
  platform::Picture* picture = surface->AddPicture(wxRect(0, 0, 440, 92), "Header");
  const wxBitmap shown(7, 5);

  const struct {
    const char* name;
    Bytes bytes;        // written to imgs/<name> unless the file is made above
    const char* error;  // "" where the picture loads
    wxSize size;        // of the picture loaded
  } rows[] = {
      {"hostile.bmp", RunLengthBitmap(20000, 20000), "Bitmap image is not valid", {}},
      {"too-wide.bmp", PlainBitmap(2049, 1), "Bitmap image is not valid", {}},
      {"too-tall.bmp", PlainBitmap(1, -2049), "Bitmap image is not valid", {}},
      {"core-too-wide.bmp", CoreBitmap(2049, 1), "Bitmap image is not valid", {}},
      {"widest.bmp", PlainBitmap(2048, 1), "", {2048, 1}},
      {"tallest.bmp", PlainBitmap(1, -2048), "", {1, 2048}},
      {"core-widest.bmp", CoreBitmap(2048, 1), "", {2048, 1}},
      {"small-run-length.bmp", RunLengthBitmap(44, 9), "", {44, 9}},
      {"pipe.bmp", {}, "Cannot open file imgs\\pipe.bmp", {}},
      {"pipe-link.bmp", {}, "Cannot open file imgs\\pipe-link.bmp", {}},
      {"zero.bmp", {}, "Cannot open file imgs\\zero.bmp", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.bytes.empty()) WriteFile(fs::path("imgs") / row.name, row.bytes);
    picture->SetBitmap(shown);
    const std::string name = std::string("imgs\\") + row.name;
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    try {
      picture->LoadFromFile(name);
    } catch (const platform::Exception& e) {
      error = e.Message();
    }
    EXPECT_EQ(error, row.error);
    if (*row.error != '\0') {
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
      EXPECT_EQ(picture->Bitmap().GetSize(), shown.GetSize()) << "the picture shown stays";
    } else {
      EXPECT_EQ(picture->Bitmap().GetSize(), row.size);
    }
  }
  frame->Destroy();
}

}  // namespace
