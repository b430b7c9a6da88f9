#include "browser/browserwindow/Bookmark.h"

#include <cstdint>
#include <vector>

#include "platform/bytefile.h"

std::string BookmarkFileName(const std::string& title) {
  std::string name = title;
  for (char& c : name) {
    switch (c) {
      case '.':
        c = ',';
        break;
      case '\\':
      case '/':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        c = '\'';
        break;
      default:
        break;
    }
  }
  return std::string(kBookmarksFolder) + "\\" + name + kBookmarkExtension;
}

void WriteBookmark(const std::string& address, const std::string& title) {
  platform::ReplaceFileAtomically(BookmarkFileName(title),
                                  std::vector<uint8_t>(address.begin(), address.end()));
}

std::string ReadWholeFile(const std::string& name) {
  platform::ByteFile file;
  file.Reset(name);
  std::string bytes;
  do {
    bytes += static_cast<char>(file.Read());
  } while (!file.Eof());
  file.Close();
  return bytes;
}
