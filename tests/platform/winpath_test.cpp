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
