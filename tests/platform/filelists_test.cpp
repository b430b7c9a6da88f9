// The folder and file list boxes: masks, what is listed, the current
// directory following the folder list, and moving through folders by hand.
#include "platform/filelists.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/ansi.h"
#include "platform/errors.h"
#include "support/temp_folder.h"
#include "support/wait.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The mask has to cover the whole name, so "page.bkm.tmp" fails, while the star may stand for
// nothing, as in ".bkm". The dot is an ordinary character: "bkm" lacks it and fails. The escaped
// bytes are accented letters in 1252, which must match across letter case just as ASCII letters
// do.
TEST(MatchesMaskTest, WildcardsAndLetterCase) {
  const struct {
    const char* name;
    const char* mask;
    bool matches;
  } rows[] = {
      {"Page.bkm", "*.bkm", true},      {"PAGE.BKM", "*.bkm", true},
      {".bkm", "*.bkm", true},          {"a.b.bkm", "*.bkm", true},
      {"\xc9t\xe9.BKM", "*.bkm", true}, {"page.bkm.tmp", "*.bkm", false},
      {"page.bk", "*.bkm", false},      {"bkm", "*.bkm", false},
      {"page.bkmx", "*.bkm", false},    {"a.txt", "?.txt", true},
      {"ab.txt", "?.txt", false},       {"\xc9T\xc9", "\xe9t\xe9", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.name << " / " << row.mask);
    EXPECT_EQ(MatchesMask(row.name, row.mask), row.matches);
  }
}

// The wide overload counts characters, not bytes: one question mark takes the single U+1F600 but
// not the two characters of U+65E5 U+672C. Letter case is ignored for É against é, yet the Greek
// row, differing only in the case of its first letter, must not match.
TEST(MatchesMaskTest, NamesInAnyScript) {
  const struct {
    const wchar_t* name;
    const wchar_t* mask;
    bool matches;
  } rows[] = {
      {L"\u65e5\u672c.BKM", L"*.bkm", true},
      {L"\u65e5.txt", L"?.txt", true},
      {L"\U0001F600.txt", L"?.txt", true},
      {L"\u65e5\u672c.txt", L"?.txt", false},
      {L"\u039d\u03ad\u03b1", L"\u03bd\u03ad\u03b1", false},
      {L"CAF\u00c9 \u65e5", L"caf\u00e9 \u65e5", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << WideToUtf8(row.name) << " / " << WideToUtf8(row.mask));
    EXPECT_EQ(MatchesMask(std::wstring(row.name), std::wstring(row.mask)), row.matches);
  }
}

// Leading spaces are kept, since the folder list shows depth by them.
Lines LinesOf(const wxListBox* list) {
  Lines lines;
  for (const wxString& line : list->GetStrings()) lines.push_back(FromWx(line));
  return lines;
}

// Each test gets a fresh folder tree and a frame with the two boxes linked. The frame is their
// parent and destroys them, so the raw pointers are never deleted here.
class FileListsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("lists");
    // Read only after the temporary folder exists, because the relative names below are created
    // under this same current directory.
    root_ = Utf8ToAnsi(fs::current_path().string());
    // Parents come before children, as create_directory makes one level at a time. The folder
    // d.bkm fits the file mask, so listing it among the files would show up.
    for (const char* dir :
         {"Bookmarks", "Bookmarks/More", "Bookmarks/.hidden", "Bookmarks/d.bkm"}) {
      fs::create_directory(dir);
    }
    for (const char* file :
         {"Bookmarks/b.BKM", "Bookmarks/.bkm", "Bookmarks/A page.bkm", "Bookmarks/notes.txt",
          "Bookmarks/.x.bkm.Ab12Cd", "Bookmarks/More/x.bkm"}) {
      std::ofstream(file) << "http://127.0.0.1/";
    }
    frame_ = new wxFrame(nullptr, wxID_ANY, "lists", wxPoint(100, 100), wxSize(420, 320));
    files_ = new FileListBox(frame_, wxPoint(210, 10), wxSize(170, 260), "*.bkm");
    folders_ = new FolderListBox(frame_, wxPoint(10, 10), wxSize(190, 260));
    // From here on a change in the folder list also moves the file list, which the tests never set
    // directly.
    folders_->SetFileList(files_);
  }
  void TearDown() override {
    frame_->Destroy();
    // Destroy only schedules a frame's deletion; pumping events lets it finish before the folder
    // is removed.
    PumpEvents();
    folder_.reset();
  }
  // Asks the process rather than a box, so a test can tell the two apart.
  std::string Cwd() const { return Utf8ToAnsi(fs::current_path().string()); }

  std::optional<TempFolder> folder_;
  std::string root_;  // the temporary folder's full path
  wxFrame* frame_ = nullptr;
  FileListBox* files_ = nullptr;
  FolderListBox* folders_ = nullptr;
};

TEST_F(FileListsTest, SettingTheFolderMakesItCurrentAndListsItsMatchingFiles) {
  EXPECT_EQ(folders_->Directory(), root_) << "created at the current directory";
  EXPECT_EQ(LinesOf(files_), Lines{});

  // The checks below expect the spelling on disk, "Bookmarks", not the one passed in.
  folders_->SetDirectory("bookmarks");  // relative, in another letter case
  EXPECT_EQ(Cwd(), root_ + "/Bookmarks");
  EXPECT_EQ(folders_->Directory(), root_ + "/Bookmarks");
  EXPECT_EQ(files_->Directory(), root_ + "/Bookmarks");
  EXPECT_EQ(LinesOf(files_), (Lines{".bkm", "A page.bkm", "b.BKM"}))
      << "files only, dot names too, sorted without regard to case";
  Lines lines = LinesOf(folders_);
  // Stops the test before the steps back from the end, which need the root, the folder and its two
  // subfolders.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "/");
  // Taken before the loop strips the indentation; the later depth check reads the list afresh for
  // the same reason.
  const size_t depth = lines[lines.size() - 3].find_first_not_of(' ');
  for (std::string& line : lines) line.erase(0, line.find_first_not_of(' '));
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"Bookmarks", "d.bkm", "More"}))
      << "the folder, then its subfolders; hidden ones left out";
  EXPECT_EQ(LinesOf(folders_).back().find_first_not_of(' '), depth + 2) << "indented below it";
  EXPECT_EQ(folders_->GetSelection(), static_cast<int>(lines.size()) - 3) << "its own line chosen";

  EXPECT_EQ(files_->FileName(), L"") << "no line selected";
  files_->SetSelection(1);
  // The file name is joined with a backslash, even though the folder part keeps its forward
  // slashes.
  EXPECT_EQ(files_->FileName(), AnsiToWide(root_ + "/Bookmarks\\A page.bkm"));
}

// Bookmarks are named after page titles in any script: such files are listed
// under their names, after the ones 1252 spells, and chosen by them. A name
// that is not UTF-8 names nothing the program could open and stays out.
TEST_F(FileListsTest, FilesNamedInAnyScriptAreListedAndChosen) {
  // The first three names are valid UTF-8; the byte FF in the last can never occur in UTF-8.
  for (const char* file : {"Bookmarks/\xE6\x97\xA5\xE6\x9C\xAC.bkm", "Bookmarks/\xCE\x91.bkm",
                           "Bookmarks/\xF0\x9F\x98\x80.bkm", "Bookmarks/bad\xFF.bkm"}) {
    std::ofstream(file) << "http://127.0.0.1/";
  }
  folders_->SetDirectory("Bookmarks");
  std::vector<std::string> lines;
  // Read as UTF-8, which can spell the names that 1252 cannot.
  for (const wxString& line : files_->GetStrings()) lines.push_back(line.utf8_string());
  EXPECT_EQ(lines, (Lines{".bkm", "A page.bkm", "b.BKM", "\xCE\x91.bkm",
                          "\xE6\x97\xA5\xE6\x9C\xAC.bkm", "\xF0\x9F\x98\x80.bkm"}));
  // Index 4 follows the three 1252 names and U+0391 at index 3, so it is the name U+65E5 U+672C.
  files_->SetSelection(4);
  EXPECT_EQ(files_->FileName(), AnsiToWide(root_) + L"/Bookmarks\\\u65e5\u672c.bkm");
}

TEST_F(FileListsTest, TheEmptyTextOrThePresentFolderChangesNothing) {
  folders_->SetDirectory(root_ + "/Bookmarks");
  // With the process back at the root, a SetDirectory that did enter the folder again would show
  // in Cwd.
  fs::current_path(folder_->Path());  // moved elsewhere behind the list's back
  // Other letter case, backslashes with a trailing one, and a path through "More/.." all name the
  // folder already listed.
  for (const std::string& same : {std::string(), root_ + "/BOOKMARKS", root_ + "\\Bookmarks\\",
                                  root_ + "/Bookmarks/More/.."}) {
    SCOPED_TRACE(same);
    folders_->SetDirectory(same);
    EXPECT_EQ(Cwd(), root_) << "no change of directory";
    EXPECT_EQ(folders_->Directory(), root_ + "/Bookmarks");
  }
}

TEST_F(FileListsTest, AFolderThatCannotBeEnteredRaisesAndChangesNothing) {
  // A missing last part gives "File not found"; a missing parent, or a file in place of a folder,
  // gives "Invalid filename".
  const struct {
    const char* folder;
    const char* error;
  } rows[] = {
      {"Missing", "File not found"},
      {"Missing\\Bookmarks", "Invalid filename"},
      {"Bookmarks/b.BKM", "Invalid filename"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.folder);
    try {
      folders_->SetDirectory(row.folder);
      // Unlike FAIL, this does not leave the test, so the state checks and the remaining rows
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), row.error);
    }
    EXPECT_EQ(Cwd(), root_);
    EXPECT_EQ(folders_->Directory(), root_);
    EXPECT_EQ(files_->Directory(), root_);
  }
}

TEST_F(FileListsTest, ActivatingAFolderLineMovesThere) {
  folders_->SetDirectory("Bookmarks");
  frame_->Show();
  ASSERT_TRUE(WaitFor([this] { return folders_->IsShownOnScreen(); }));
  FocusForTyping(folders_);
  wxUIActionSimulator sim;
  // Selecting from code sends no event in wxWidgets, so the move can only come from the Return
  // key.
  folders_->SetSelection(folders_->GetCount() - 1);  // "More"
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitFor([this] { return folders_->Directory() == root_ + "/Bookmarks/More"; }));
  EXPECT_EQ(Cwd(), root_ + "/Bookmarks/More");
  EXPECT_EQ(LinesOf(files_), Lines{"x.bkm"});

  // A double-click on the first line, the root, moves there.
  sim.MouseMove(folders_->GetScreenRect().GetPosition() + wxPoint(30, 8));
  // Lets the pointer's move be handled before the double-click lands.
  PumpEvents();
  sim.MouseDblClick();
  ASSERT_TRUE(WaitFor([this] { return folders_->Directory() == "/"; }));
  EXPECT_EQ(Cwd(), "/");
}

}  // namespace
}  // namespace platform
