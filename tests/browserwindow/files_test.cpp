// The browser window's files without a window: the bookmark file (its name,
// its bytes, its atomic replacement), reading a file whole, the saved pane,
// and the file a print to a file proposes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "browser/browserwindow/Bookmark.h"
#include "browser/browserwindow/PaneFile.h"
#include "browser/browserwindow/PrintFile.h"
#include "platform/ansi.h"
#include "platform/errors.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}
std::string AllByteValues() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}
// The message of the exception action raises; "" when it raises none.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(BookmarkFileNameTest, ReplacesWhatAFileNameCannotHoldAndKeepsTheRest) {
  const struct {
    const wchar_t* title;
    const wchar_t* name;
  } rows[] = {
      {L"Weather: Today / Tomorrow?", L"Bookmarks\\Weather' Today ' Tomorrow'.bkm"},
      {L"Release 2.5 notes", L"Bookmarks\\Release 2,5 notes.bkm"},
      {L"", L"Bookmarks\\.bkm"},
      {L"..", L"Bookmarks\\,,.bkm"},
      {L"a\\b/c:d*e?f\"g<h>i|j.k", L"Bookmarks\\a'b'c'd'e'f'g'h'i'j,k.bkm"},
      {L"Caf\u00e9 \u20ac ~!@#$%^&()[]{};'=+,-_",
       L"Bookmarks\\Caf\u00e9 \u20ac ~!@#$%^&()[]{};'=+,-_.bkm"},
      // Scripts 1252 cannot spell stay whole.
      {L"\u30cb\u30e5\u30fc\u30b9: \u5929\u6c17?",
       L"Bookmarks\\\u30cb\u30e5\u30fc\u30b9' \u5929\u6c17'.bkm"},
      {L"\u039a\u03b1\u03b9\u03c1\u03cc\u03c2 v2.1",
       L"Bookmarks\\\u039a\u03b1\u03b9\u03c1\u03cc\u03c2 v2,1.bkm"},
      {L"\U0001F600 / \U0001F389", L"Bookmarks\\\U0001F600 ' \U0001F389.bkm"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(platform::WideToUtf8(row.title));
    EXPECT_EQ(BookmarkFileName(row.title), row.name);
  }
}

// Named as the page's bookmark is, with ".pdf", never a name a file has.
TEST(PrintFileTest, ThePageIsProposedUnderItsBookmarksNameAndANameNoFileHas) {
  const fs::path folder = "/home/user/Documents";
  const std::wstring long_title(300, L'\u00e9');  // two bytes each in a file name
  const struct {
    const char* case_name;
    std::wstring title;
    std::set<std::string> taken;
    std::string file;
  } rows[] = {
      {"as its bookmark", L"Weather: Today / 2.5", {}, "Weather' Today ' 2,5.pdf"},
      {"any script", L"\u30cb\u30e5\u30fc\u30b9", {}, "\u30cb\u30e5\u30fc\u30b9.pdf"},
      {"control characters left out", L"\x1b[31mRed\a\n", {}, "[31mRed.pdf"},
      {"no title", L"", {}, "page.pdf"},
      {"nothing but control characters", L"\t\r", {}, "page.pdf"},
      {"taken", L"Receipt", {"Receipt.pdf"}, "Receipt (1).pdf"},
      {"taken twice", L"Receipt", {"Receipt.pdf", "Receipt (1).pdf"}, "Receipt (2).pdf"},
      {"taken with a gap", L"Receipt", {"Receipt.pdf", "Receipt (2).pdf"}, "Receipt (1).pdf"},
      {"too long for a file name, cut between characters",
       long_title,
       {},
       platform::WideToUtf8(std::wstring(100, L'\u00e9')) + ".pdf"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.case_name);
    const fs::path file = ProposedPrintFile(row.title, folder, [&](const fs::path& path) {
      EXPECT_EQ(path.parent_path(), folder);
      return row.taken.count(path.filename().string()) > 0;
    });
    EXPECT_EQ(file, folder / row.file);
  }
}

// On disk: anything of that name, a link to nowhere too, takes it.
TEST(PrintFileTest, AnyFileOrLinkOfTheNameTakesIt) {
  const TempFolder folder("print-file");
  EXPECT_EQ(ProposedPrintFile(L"Receipt", folder.Path()), folder.Path() / "Receipt.pdf");
  WriteFile(folder.Path() / "Receipt.pdf", "");
  fs::create_symlink(folder.Path() / "nowhere", folder.Path() / "Receipt (1).pdf");
  fs::create_directory(folder.Path() / "Receipt (2).pdf");
  EXPECT_EQ(ProposedPrintFile(L"Receipt", folder.Path()), folder.Path() / "Receipt (3).pdf");
}

class BookmarkFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("bookmark");
    fs::create_directory("Bookmarks");
  }
  void TearDown() override { folder_.reset(); }
  std::optional<TempFolder> folder_;
};

TEST_F(BookmarkFileTest, HoldsTheAddressBytesAloneAndALaterSaveReplacesIt) {
  WriteBookmark("http://127.0.0.1/caf\xe9?q=1", L"Caf\u00e9: menu");
  EXPECT_EQ(ReadFile("Bookmarks/Caf\xc3\xa9' menu.bkm"), "http://127.0.0.1/caf\xe9?q=1")
      << "the name is the 1252 title on disk as UTF-8, the content 1252 bytes";

  WriteBookmark("http://127.0.0.1/a-much-longer-first-address", L"Same title");
  WriteBookmark("http://127.0.0.1/b", L"Same title");
  EXPECT_EQ(ReadFile("Bookmarks/Same title.bkm"), "http://127.0.0.1/b");

  WriteFile("Bookmarks/lower case.bkm", "old");
  WriteBookmark("http://127.0.0.1/c", L"Lower Case");
  EXPECT_EQ(ReadFile("Bookmarks/lower case.bkm"), "http://127.0.0.1/c")
      << "names match without regard to case, as the program's file names do";

  WriteBookmark("", L"");
  EXPECT_EQ(ReadFile("Bookmarks/.bkm"), "");
  EXPECT_EQ(Entries("Bookmarks"), (std::set<std::string>{"Caf\xc3\xa9' menu.bkm", "Same title.bkm",
                                                         "lower case.bkm", ".bkm"}));
}

TEST_F(BookmarkFileTest, TitlesInOtherScriptsKeepAFileEach) {
  const struct {
    const wchar_t* title;
    const char* on_disk;
    const char* address;
  } pages[] = {
      {L"\u30cb\u30e5\u30fc\u30b9", "\u30cb\u30e5\u30fc\u30b9.bkm", "http://127.0.0.1/news"},
      {L"\u5929\u6c17", "\u5929\u6c17.bkm", "http://127.0.0.1/weather"},
      {L"\u039d\u03ad\u03b1", "\u039d\u03ad\u03b1.bkm", "http://127.0.0.1/nea"},
      {L"\u03bd\u03ad\u03b1", "\u03bd\u03ad\u03b1.bkm", "http://127.0.0.1/nea-small"},
      {L"\U0001F600", "\U0001F600.bkm", "http://127.0.0.1/smile"},
  };
  for (const auto& page : pages) WriteBookmark(page.address, page.title);
  std::set<std::string> expected;
  for (const auto& page : pages) {
    SCOPED_TRACE(page.on_disk);
    expected.insert(page.on_disk);
    EXPECT_EQ(ReadFile(fs::path("Bookmarks") / page.on_disk), page.address);
    EXPECT_EQ(ReadWholeFile(BookmarkFileName(page.title)), page.address);
  }
  EXPECT_EQ(Entries("Bookmarks"), expected)
      << "letters 1252 cannot spell match only themselves: no page replaces another";
}

TEST_F(BookmarkFileTest, AMissingFolderIsAnInvalidFilename) {
  fs::remove("Bookmarks");
  EXPECT_EQ(ErrorOf([] { WriteBookmark("http://127.0.0.1/", L"Page"); }), "Invalid filename");
  EXPECT_FALSE(fs::exists("Bookmarks"));
}

TEST_F(BookmarkFileTest, AWriteThatFailsPartWayLeavesTheEarlierBookmarkWhole) {
  WriteFile("Bookmarks/Page.bkm", "http://127.0.0.1/old");
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = 16;
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::string error =
      ErrorOf([] { WriteBookmark("http://127.0.0.1/" + std::string(200, 'x'), L"Page"); });
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);

  EXPECT_EQ(error, "I/O error 31");
  EXPECT_EQ(ReadFile("Bookmarks/Page.bkm"), "http://127.0.0.1/old");
  EXPECT_EQ(Entries("Bookmarks"), std::set<std::string>{"Page.bkm"}) << "no temporary left";
}

class ReadWholeFileTest : public testing::Test {
 protected:
  void SetUp() override { folder_.emplace("readwhole"); }
  void TearDown() override { folder_.reset(); }
  std::optional<TempFolder> folder_;
};

TEST_F(ReadWholeFileTest, ReadsEveryByteUpToTheEnd) {
  for (const std::string& bytes :
       {std::string("h"), std::string("http://127.0.0.1/a\r\n"), AllByteValues()}) {
    SCOPED_TRACE(bytes.size());
    WriteFile("file.bkm", bytes);
    EXPECT_EQ(ReadWholeFile("FILE.BKM"), bytes);
  }
}

TEST_F(ReadWholeFileTest, AnEmptyOrMissingFileRaises) {
  WriteFile("empty.bkm", "");
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("empty.bkm"); }), "Read beyond end of file");
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("missing.bkm"); }), "File not found");
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("nowhere\\missing.bkm"); }), "Invalid filename");
}

// An installation may be read-only for its user; reading needs no write access.
// Root writes anything, so as root the read runs as an unprivileged user.
TEST_F(ReadWholeFileTest, AReadOnlyFileIsRead) {
  WriteFile("intallpath.cfg", "/opt/Kelvorant");
  fs::permissions("intallpath.cfg",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder_->Path(), fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add);
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::exit(2);
        std::exit(ReadWholeFile("intallpath.cfg") == "/opt/Kelvorant" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

class PaneFileTest : public ReadWholeFileTest {};

TEST_F(PaneFileTest, WritesExactlyThePanesBytesOverAnyEarlierFile) {
  WriteFile("page.html", std::string(1000, 'z'));
  WritePaneFile("PAGE.html", AllByteValues());
  EXPECT_EQ(ReadFile("page.html"), AllByteValues());
  WritePaneFile("page.html", "");
  EXPECT_EQ(ReadFile("page.html"), "");
  fs::create_directory("sub");
  WritePaneFile("sub\\new.html", "line\r\nline\n");
  EXPECT_EQ(ReadFile("sub/new.html"), "line\r\nline\n");
}

TEST_F(PaneFileTest, AFileThatCannotBeCreatedIsNamedInTheError) {
  fs::create_directory("folder");
  for (const char* name : {"", "folder", "missing\\new.html"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([name] { WritePaneFile(name, "text"); }),
              std::string("Cannot create file ") + name);
  }
}

}  // namespace
