// Lays out setup's data folder from the build: data file n holds, unchanged,
// the bytes of the file that copy n installs. The program comes from the
// built browser; every other file from the first source folder that holds it
// under its installed name (the drawn skin first, then assets/).
//
//   make_data_set <data folder> <browser program> <source folder>...
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "setup/Install.h"

namespace fs = std::filesystem;

namespace {

// "\imgs\gauge.bmp" -> "imgs/gauge.bmp"
fs::path RelativeName(const std::string& target) {
  fs::path name;
  std::string part;
  for (const char c : target + "\\") {
    if (c != '\\') {
      part += c;
    } else if (!part.empty()) {
      name /= part;
      part.clear();
    }
  }
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <data folder> <browser program> <source folder>...\n", argv[0]);
    return 2;
  }
  const fs::path data = argv[1];
  const fs::path program = argv[2];
  const std::vector<fs::path> sources(argv + 3, argv + argc);
  try {
    fs::create_directories(data);
    for (size_t n = 0; n < kCopySteps.size(); ++n) {
      fs::path from = program;
      if (!kCopySteps[n].program) {
        const fs::path name = RelativeName(kCopySteps[n].target);
        from.clear();
        for (const fs::path& folder : sources) {
          if (fs::is_regular_file(folder / name)) {
            from = folder / name;
            break;
          }
        }
        if (from.empty()) {
          std::fprintf(stderr, "make_data_set: no source for %s\n", name.c_str());
          return 1;
        }
      }
      fs::copy_file(from, data / ("pak" + std::to_string(n) + ".pak"),
                    fs::copy_options::overwrite_existing);
    }
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "make_data_set: %s\n", e.what());
    return 1;
  }
  return 0;
}
