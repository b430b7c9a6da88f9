#include "platform/winpath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Runs each test inside a fresh folder under /tmp, as the program runs inside
// its installation folder.
class WinPathTest : public testing::Test {
 protected:
  void SetUp() override { folder_.emplace("winpath"); }
  void TearDown() override { folder_.reset(); }

  static void Touch(const fs::path& path) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }

  // Compares the file both paths name, whether the result came back relative
  // or absolute.
  static void ExpectNames(const std::string& ansi_name, const fs::path& expected) {
    SCOPED_TRACE(ansi_name);
    EXPECT_EQ(fs::weakly_canonical(ResolveFileName(ansi_name)), fs::weakly_canonical(expected));
  }

  std::optional<TempFolder> folder_;
};

TEST_F(WinPathTest, MatchesExistingComponentsWithoutRegardToCase) {
  Touch("config/history.cfg");
  Touch("config/Kelvorant.cfg");
  fs::create_directory("Imgs");
  Touch("README");
  Touch("Readme");
  Touch("\xC3\x84pfel/\xC3\x96lfile");  // Äpfel/Ölfile on disk
  Touch("\xC5\xB8");                    // Ÿ
  Touch("\xE6\x97\xA5\xE6\x9C\xAC");    // a name 1252 cannot spell

  const struct {
    const char* ansi;
    const char* on_disk;
  } cases[] = {
      {"CONFIG\\history.CFG", "config/history.cfg"},
      {"config/Kelvorant.cfg", "config/Kelvorant.cfg"},
      {"config\\kelvorant.CFG", "config/Kelvorant.cfg"},
      {"config\\\\history.cfg\\", "config/history.cfg"},
      {".\\CONFIG\\..\\config/HISTORY.cfg", "config/history.cfg"},
      // Missing components keep the spelling given, under the found folder.
      {"imgs\\new.bmp", "Imgs/new.bmp"},
      {"IMGS/Sub\\deeper/x.bmp", "Imgs/Sub/deeper/x.bmp"},
      // Names that differ only in case: every spelling reaches the same one,
      // the first in sorted order, even one that matches another exactly.
      {"Readme", "README"},
      {"README", "README"},
      {"readme", "README"},
      // 1252 small letters against UTF-8 capitals on disk: äPFEL\ölfile, ÿ.
      {"\xE4PFEL\\\xF6lfile", "\xC3\x84pfel/\xC3\x96lfile"},
      {"\xFF", "\xC5\xB8"},
      {"??", "??"},
  };
  for (const auto& c : cases) ExpectNames(c.ansi, c.on_disk);
}

TEST_F(WinPathTest, LeadingSeparatorStartsAtTheRoot) {
  Touch("config/history.cfg");
  const std::string leaf = folder_->Path().filename().string();
  const fs::path resolved = ResolveFileName("\\TMP\\" + leaf + "\\CONFIG\\History.cfg");
  EXPECT_TRUE(resolved.is_absolute());
  EXPECT_EQ(fs::weakly_canonical(resolved),
            fs::weakly_canonical(folder_->Path() / "config/history.cfg"));
  ExpectNames("/tmp/" + leaf + "/Config/new.cfg", folder_->Path() / "config/new.cfg");
}

// A name in any script (a bookmark named after a page title): the letters
// 1252 spells still match without regard to case, every other character only
// itself, and a new name is written as given.
TEST_F(WinPathTest, WideNamesReachFilesInAnyScript) {
  Touch("Bookmarks/\xE6\x97\xA5\xE6\x9C\xAC.bkm");              // 日本.bkm
  Touch("Bookmarks/\xCE\x9D\xCE\xAD\xCE\xB1 caf\xC3\xA9.bkm");  // Νέα café.bkm
  Touch("Bookmarks/bad\xFF.bkm");                               // not UTF-8
  const struct {
    const wchar_t* name;
    const char* on_disk;
  } cases[] = {
      {L"BOOKMARKS\\\u65e5\u672c.BKM", "Bookmarks/\xE6\x97\xA5\xE6\x9C\xAC.bkm"},
      {L"bookmarks/\u039d\u03ad\u03b1 CAF\u00c9.bkm",
       "Bookmarks/\xCE\x9D\xCE\xAD\xCE\xB1 caf\xC3\xA9.bkm"},
      // Greek small letters are another name than the capitals on disk.
      {L"Bookmarks\\\u03bd\u03ad\u03b1 caf\u00e9.bkm",
       "Bookmarks/\xCE\xBD\xCE\xAD\xCE\xB1 caf\xC3\xA9.bkm"},
      {L"Bookmarks\\\U0001F600\\new.bkm", "Bookmarks/\xF0\x9F\x98\x80/new.bkm"},
      // The replacement character names no file that is not UTF-8.
      {L"Bookmarks\\bad\ufffd.bkm", "Bookmarks/bad\xEF\xBF\xBD.bkm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on_disk);
    EXPECT_EQ(fs::weakly_canonical(ResolveFileName(c.name)), fs::weakly_canonical(c.on_disk));
  }
  EXPECT_FALSE(IsValidFileName(std::wstring(L"Bookmarks\\\u65e5\x1b[2J.bkm")));
  EXPECT_TRUE(IsValidFileName(std::wstring(L"Bookmarks\\\u65e5\u00a0\u0085.bkm")));
}

TEST_F(WinPathTest, FollowsTheCurrentDirectory) {
  Touch("a/config/history.cfg");
  Touch("b/Config/History.cfg");
  fs::current_path("a");
  ExpectNames("CONFIG\\HISTORY.CFG", folder_->Path() / "a/config/history.cfg");
  fs::current_path(folder_->Path() / "b");
  ExpectNames("CONFIG\\HISTORY.CFG", folder_->Path() / "b/Config/History.cfg");
  ExpectNames("..\\A\\config\\history.cfg", folder_->Path() / "a/config/history.cfg");
}

}  // namespace
}  // namespace platform
