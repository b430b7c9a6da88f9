/*
 * Maps a page title to a path in the bookmarks folder, writes the address there as bare bytes, and
 * reads whole files back byte by byte.
 */
#include "browser/browserwindow/Bookmark.h"

#include <cstdint>
#include <vector>

#include "platform/ansi.h"
#include "platform/bytefile.h"

std::wstring FileNameOfTitle(const std::wstring& title) {
  std::wstring name = title;
  for (wchar_t& c : name) {
    switch (c) {
      case L'.':
        // With the title's own stops gone, the extension's is the last one left: "v1.2" is stored
        // as "v1,2.bkm".
        c = L',';
        break;
      case L'\\':
      case L'/':
      case L':':
      case L'*':
      case L'?':
      case L'"':
      case L'<':
      case L'>':
      case L'|':
        // Different titles can meet in one name: "a/b" and "a:b" both give "a'b", and the later
        // bookmark replaces the earlier.
        c = L'\'';
        break;
      default:
        break;
    }
  }
  return name;
}

std::wstring BookmarkFileName(const std::wstring& title) {
  return platform::AnsiToWide(kBookmarksFolder) + L"\\" + FileNameOfTitle(title) +
         platform::AnsiToWide(kBookmarkExtension);
}

void WriteBookmark(const std::string& address, const std::wstring& title) {
  platform::ReplaceFileAtomically(BookmarkFileName(title),
                                  std::vector<uint8_t>(address.begin(), address.end()));
}

std::string ReadWholeFile(const std::string& name) {
  return ReadWholeFile(platform::AnsiToWide(name));
}

std::string ReadWholeFile(const std::wstring& name) {
  platform::ByteFile file;
  file.Reset(name);
  std::string bytes;
  do {
    bytes += static_cast<char>(file.Read());
  } while (!file.Eof());
  file.Close();
  return bytes;
}
