/*
 * Checks which folders a user's cache and documents go to, and how a private folder is made. Both
 * choosing functions take the candidate and the home folder as arguments, so their tables run
 * without touching the environment. The documents choice also depends on what is on disk, so its
 * cases point into a temporary folder. The last test makes real folders and reads their permission
 * bits back.
 */
#include "platform/userfolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The XDG rule: an absolute $XDG_CACHE_HOME names the folder; a relative or
// empty one does not count.
TEST(UserFoldersTest, TheCacheFolderFollowsTheXdgRule) {
  const struct {
    std::string xdg_cache_home, home;
    fs::path expected;
  } kCases[] = {
      {"/var/cache/user", "/home/user", "/var/cache/user"},
      {"", "/home/user", "/home/user/.cache"},
      {"cache", "/home/user", "/home/user/.cache"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("XDG_CACHE_HOME=" + c.xdg_cache_home);
    EXPECT_EQ(UserCacheFolderFor(c.xdg_cache_home, c.home), c.expected);
  }
}

// The desktop's documents folder while it is one, else home.
TEST(UserFoldersTest, TheDocumentsFolderIsTheDesktopsWhileItIsAFolderElseHome) {
  const TempFolder folder("documents");
  fs::create_directory(folder.Path() / "Dokumente");
  // Leaves an empty file behind, for the case where the documents path exists but is no folder.
  std::ofstream(folder.Path() / "file");
  // This folder is not created: the fallback gives the path back without asking that it exist.
  const std::string home = (folder.Path() / "home").string();
  const struct {
    std::string documents;
    fs::path expected;
  } kCases[] = {
      {(folder.Path() / "Dokumente").string(), folder.Path() / "Dokumente"},
      {"", home},
      {(folder.Path() / "missing").string(), home},
      {(folder.Path() / "file").string(), home},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("documents " + c.documents);
    EXPECT_EQ(UserDocumentsFolderFor(c.documents, home), c.expected);
  }
}

// Each folder made is the user's alone; one that exists keeps its rights.
TEST(UserFoldersTest, MakePrivateFolderMakesEachMissingFolderForTheUserAlone) {
  const TempFolder folder("userfolders");
  fs::create_directory(folder.Path() / "shared");
  // Set explicitly because the umask may have cut the rights at creation, and the check on
  // others_read below needs that bit.
  fs::permissions(folder.Path() / "shared", fs::perms::owner_all | fs::perms::group_read |
                                                fs::perms::group_exec | fs::perms::others_read |
                                                fs::perms::others_exec);
  // Two levels are missing here, so both "cache" and "kelvorant" must come out private.
  const fs::path made = folder.Path() / "shared" / "cache" / "kelvorant";
  ASSERT_TRUE(MakePrivateFolder(made));
  for (const fs::path& path : {made.parent_path(), made}) {
    SCOPED_TRACE(path.string());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all);
  }
  EXPECT_NE(fs::status(folder.Path() / "shared").permissions() & fs::perms::others_read,
            fs::perms::none);
  EXPECT_TRUE(MakePrivateFolder(made)) << "a folder that exists is there";
  std::ofstream(folder.Path() / "a-file") << "in the way";
  EXPECT_FALSE(MakePrivateFolder(folder.Path() / "a-file" / "below"));
}

}  // namespace
}  // namespace platform
