// Writes the installed home-page bookmark from the one home-page address both
// programs use: its bytes and nothing else, as a bookmark file holds them.
//
//   make_home_page_bookmark <bookmark file>
#include <cstdio>
#include <cstring>

#include "shared/Maker.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <bookmark file>\n", argv[0]);
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const size_t size = std::strlen(kMakerHomePage);
  const bool written = std::fwrite(kMakerHomePage, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
