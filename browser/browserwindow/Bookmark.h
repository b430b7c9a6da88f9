// Bookmark files: one file per page in the folder "Bookmarks" (relative to the
// current directory), named after the page's title and holding nothing but the
// page's address, one byte per character in Windows-1252: no header, no line
// end, no terminator. The name keeps the title in full, whatever its script
// (on disk in UTF-8), so pages whose titles differ only in characters 1252
// cannot spell get files of their own. A file of the same name is replaced
// without asking; a reader takes the whole file, up to its end, as the
// address.
//
// Failures raise the run-time's errors (EInOutError) and nothing here catches:
// a missing "Bookmarks" folder or a title that still makes an impossible name
// raises "Invalid filename". A bookmark is replaced atomically, so a write that
// fails part way leaves the earlier bookmark of that name whole (or no file).
#pragma once

#include <string>

inline constexpr const char kBookmarksFolder[] = "Bookmarks";
inline constexpr const char kBookmarkExtension[] = ".bkm";

// The title with the characters a file name cannot hold replaced: a full
// stop becomes a comma, each of \ / : * ? " < > | an apostrophe; every other
// character stays.
std::wstring FileNameOfTitle(const std::wstring& title);
// "Bookmarks\" + FileNameOfTitle(title) + ".bkm". An empty title gives
// "Bookmarks\.bkm".
std::wstring BookmarkFileName(const std::wstring& title);

// Writes address (1252) into the bookmark file of title.
void WriteBookmark(const std::string& address, const std::wstring& title);

// The whole content of an existing file, read as a file of single bytes: the
// first byte is read before the end is tested, so an empty file raises "Read
// beyond end of file" and a missing one "File not found". The file is opened
// for reading only, so a read-only file is read like any other.
std::string ReadWholeFile(const std::string& name);
std::string ReadWholeFile(const std::wstring& name);
