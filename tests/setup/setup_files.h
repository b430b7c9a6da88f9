// Folders as setup meets them in tests: a data folder beside it, an install
// folder to look at afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace setup_files {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

inline Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Data file n: bytes no other data file has, including ones a text copy
// would change (a zero, a line end, a 1252 letter).
inline Bytes PakBytes(size_t n) {
  Bytes bytes = {'p', 'a', 'k', 0, '\r', '\n', 0xe5};
  bytes.insert(bytes.end(), n + 1, static_cast<unsigned char>('0' + n % 10));
  return bytes;
}

// data/pak0.pak .. data/pak20.pak under folder, all but `left_out`.
inline void WriteDataFolder(const fs::path& folder, int left_out = -1) {
  fs::create_directories(folder / "data");
  for (size_t n = 0; n < 21; ++n) {
    if (static_cast<int>(n) == left_out) continue;
    WriteBytes(folder / "data" / ("pak" + std::to_string(n) + ".pak"), PakBytes(n));
  }
}

// Every entry under folder, relative, folders ending in "/".
inline std::set<std::string> Tree(const fs::path& folder) {
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    entries.insert(fs::relative(entry.path(), folder).string() + (entry.is_directory() ? "/" : ""));
  }
  return entries;
}

// A full path that can be created as a folder, but is too long for any
// folder inside it ("\imgs" makes it longer than the system accepts): an
// install into it fails after creating the install folder. Creates the
// folders above it under the current directory.
inline std::string PathTooLongForSubfolders() {
  constexpr size_t kPathMax = 4095;  // characters, the terminating zero not counted
  std::string above = fs::current_path().string() + "/";
  while (above.size() + 201 < kPathMax - 20) above += std::string(200, 'a') + "/";
  fs::create_directories(above);
  return above + std::string(kPathMax - 2 - above.size(), 'k');
}

}  // namespace setup_files
