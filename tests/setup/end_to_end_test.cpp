// From the build to a running installed browser: `make dist`'s folder, setup
// started from it and driven through its window with the real mouse and
// keyboard, then the installed browser started from the install folder as its
// own process and closed the way a window manager closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "setup_files.h"
#include "shared/Maker.h"
#include "support/child_process.h"
#include "support/foreign_windows.h"
#include "support/install_folder.h"
#include "support/temp_folder.h"
#include "support/wait.h"

namespace {

namespace fs = std::filesystem;
using namespace setup_files;

constexpr int kStartTimeoutMs = 20000;  // the browser brings up its web engine

// The installed folder must hold, byte for byte, the built program and the
// files the build lays out for `make run`, plus the install-path file.
void ExpectInstalledFromTheBuild(const fs::path& installed) {
  std::map<std::string, fs::path> sources = {
      {"Kelvorant b16", KELVORANT_PROGRAM},
      {"Readme!.txt", fs::path(KELVORANT_ASSETS_DIR) / "Readme!.txt"}};
  const std::pair<fs::path, const char*> folders[] = {
      {fs::path(KELVORANT_ASSETS_DIR) / "config", "config/"},
      {fs::path(KELVORANT_GENERATED_ASSETS_DIR) / "Bookmarks", "Bookmarks/"},
      {fs::path(KELVORANT_GENERATED_ASSETS_DIR) / "imgs", "imgs/"},
  };
  std::set<std::string> expected = {"config/intallpath.cfg"};
  for (const auto& [folder, prefix] : folders) {
    expected.insert(prefix);
    for (const auto& entry : fs::directory_iterator(folder)) {
      sources[prefix + entry.path().filename().string()] = entry.path();
    }
  }
  for (const auto& [name, source] : sources) {
    expected.insert(name);
    EXPECT_EQ(ReadBytes(installed / name), ReadBytes(source)) << name;
  }
  EXPECT_EQ(sources.size(), 21u);
  EXPECT_EQ(Tree(installed), expected);
  EXPECT_NE(fs::status(installed / "Kelvorant b16").permissions() & fs::perms::owner_exec,
            fs::perms::none);
  const Bytes bookmark = ReadBytes(installed / "Bookmarks/Kelvorant homepage.bkm");
  EXPECT_EQ(std::string(bookmark.begin(), bookmark.end()), kMakerHomePage);
}

TEST(EndToEndTest, DistInstallsABrowserThatStartsFromTheInstallFolderAndClosesCleanly) {
  const fs::path dist = KELVORANT_DIST_DIR;
  ASSERT_TRUE(fs::is_regular_file(dist / "setup"));
  std::set<std::string> paks;
  for (int n = 0; n <= 20; ++n) paks.insert("data/pak" + std::to_string(n) + ".pak");
  paks.insert("data/");
  paks.insert("setup");
  std::set<std::string> laid_out = Tree(dist);
  // `make deb` puts the Debian package beside setup.
  std::erase_if(laid_out, [](const std::string& name) { return name.ends_with(".deb"); });
  EXPECT_EQ(laid_out, paks);

  const TempFolder home("home");
  ForeignWindows windows;
  {
    Process setup(dist / "setup", dist, home.Path());
    unsigned long window = 0;
    ASSERT_TRUE(WaitFor(
        [&] { return (window = windows.Find(setup.Pid(), "Kelvorant beta 1.6 setup")) != 0; },
        kStartTimeoutMs));
    // "Next >>", then "OK" in its place; the path is the proposed one, under HOME.
    // "OK" is clicked once the window shows the next page and has settled, as
    // a user sees it (a button just shown takes clicks a frame or two after
    // the page is drawn).
    const wxPoint buttons = windows.ScreenRect(window).GetPosition() + wxPoint(137, 292);
    const std::vector<unsigned long> first_page = windows.Picture(window);
    windows.ClickAt(buttons);
    std::vector<unsigned long> shown = first_page;
    auto unchanged_since = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor(
        [&] {
          std::vector<unsigned long> now = windows.Picture(window);
          const auto at = std::chrono::steady_clock::now();
          if (now != shown) {
            shown = std::move(now);
            unchanged_since = at;
          }
          return shown != first_page && at - unchanged_since >= std::chrono::milliseconds(100);
        },
        kStartTimeoutMs));
    windows.ClickAt(buttons + wxPoint(3, 0));
    unsigned long box = 0;
    ASSERT_TRUE(WaitFor([&] { return (box = windows.Find(setup.Pid(), "setup")) != 0; }))
        << "no final box";
    windows.ClickAt(windows.ScreenRect(box).GetPosition() + wxPoint(20, 20));
    windows.PressReturn();
    ASSERT_TRUE(WaitFor([&] { return !setup.Running(); })) << "setup goes on after its final box";
    EXPECT_EQ(setup.ExitCode(), 0);
  }
  const fs::path installed = home.Path() / "Kelvorant";
  ExpectInstalledFromTheBuild(installed);
  const std::string path = installed.string();
  EXPECT_EQ(ReadBytes(installed / "config/intallpath.cfg"), Bytes(path.begin(), path.end()));

  // Run as root, a first run shows that pages are not confined: here the
  // installation has shown it, so any box is an error.
  MarkRootNoticeShownIn(installed);
  Process browser(installed / "Kelvorant b16", installed, home.Path());
  // An error box (captioned with the program's name) comes before the main
  // window when start-up fails.
  unsigned long main_window = 0;
  auto error_box = [&] { return windows.Find(browser.Pid(), "Kelvorant b16"); };
  ASSERT_TRUE(WaitFor(
      [&] {
        main_window = windows.Find(browser.Pid(), "Kelvorant Beta 1.6");
        return main_window != 0 || error_box() != 0;
      },
      kStartTimeoutMs));
  ASSERT_EQ(error_box(), 0u) << "the browser reported an error";
  windows.Close(main_window);
  ASSERT_TRUE(WaitFor([&] { return !browser.Running(); }, kStartTimeoutMs));
  EXPECT_EQ(browser.ExitCode(), 0);
}

}  // namespace
