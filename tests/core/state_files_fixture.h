// What the state-file tests share: a fresh installation folder with an empty
// config/ as the current directory, the files' on-disk names, and byte helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/temp_folder.h"

namespace state_files_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using History = std::vector<std::string>;
using platform::EInOutError;

inline Bytes operator+(Bytes left, const Bytes& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

inline Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes AllByteValues() {
  Bytes bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<uint8_t>(b));
  return bytes;
}

// Runs `action`, which must raise EInOutError with `code` and its text.
inline void ExpectInOutError(const std::function<void()>& action, int code) {
  try {
    action();
    ADD_FAILURE() << "no EInOutError, expected " << code;
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), code);
    EXPECT_EQ(e.Message(), platform::InOutErrorText(code));
  }
}

// Each test runs in a fresh installation folder holding an empty config/,
// made the current directory as the program's is.
class StateFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("state");
    std::filesystem::create_directory("config");
  }
  void TearDown() override { folder_.reset(); }

  static void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  static Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Every file in config/ with its bytes, hidden temporaries included: a failed
  // write must leave this exactly as it was.
  static std::map<std::string, Bytes> ConfigFolder() {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator("config")) {
      files[entry.path().filename().string()] = ReadFile(entry.path());
    }
    return files;
  }

  std::optional<TempFolder> folder_;
};

// The program's names differ in case from these on-disk spellings ("Kelvorant",
// "History"), so every test also goes through the case-blind lookup.
constexpr char kSettingsOnDisk[] = "config/kelvorant.cfg";
constexpr char kTemplateOnDisk[] = "config/template.cfg";
constexpr char kHistoryOnDisk[] = "config/history.cfg";
constexpr char kPageCountOnDisk[] = "config/stat.cfg";

}  // namespace state_files_test
