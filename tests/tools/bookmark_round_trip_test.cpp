// A bookmark's whole trip with the real engine: a loopback page saved by the
// row's "Bookmark" button, listed by the bookmarks window and opened from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/BookmarksWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"

namespace {

namespace fs = std::filesystem;

class BookmarkRoundTripTest : public ProgramFixture {
 protected:
  BookmarkRoundTripTest() { use_real_engine_ = true; }
};

TEST_F(BookmarkRoundTripTest, SavedFromAPageListedAndOpenedAgain) {
  const std::string install = folder_->Path().string();
  folder_->WriteBytes("config/intallpath.cfg",
                      std::vector<unsigned char>(install.begin(), install.end()));
  LoopbackHttpServer server;
  server.Serve(
      "/weather.html",
      "<html><head><title>Weather: Today / Tomorrow?</title></head><body>Sun</body></html>");
  const std::string address = server.Url("/weather.html");

  FindMenuItem(windows.main->PopupMenu(), {"Minska interface"})
      ->Click();  // level 1: the row with "Bookmark"
  AddressBox(windows.main)->SetValue(address);
  windows.main->Go();
  ASSERT_TRUE(WaitFor(
      [this] { return windows.browser->Caption() == "Weather: Today / Tomorrow? [Done]"; }, 30000))
      << windows.browser->Caption();

  ClickControl(FindControl<wxButton>(windows.browser, "Bookmark"));
  ASSERT_EQ(messages_, std::vector<std::string>{"Bookmark saved!"});
  const std::string file = "Bookmarks/Weather' Today ' Tomorrow'.bkm";
  EXPECT_EQ(folder_->ReadBytes(file), std::vector<unsigned char>(address.begin(), address.end()));

  AddressBox(windows.main)->SetValue("http://");
  windows.browser->SetCaption("before");  // so the next "[Done]" is the bookmark's load
  FindMenuItem(windows.main->MainMenu(), {"Bookmarks"})->Click();
  platform::FileListBox* list = FindControl<platform::FileListBox>(windows.bookmarks, "Bookmarks");
  const int line = list->FindString("Weather' Today ' Tomorrow'.bkm", true);
  ASSERT_NE(line, wxNOT_FOUND);
  list->SetSelection(line);
  ClickControl(FindControl<wxButton>(windows.bookmarks, "OK!"));
  EXPECT_FALSE(windows.bookmarks->IsShown());
  EXPECT_EQ(fs::current_path(), folder_->Path());
  ASSERT_TRUE(WaitFor([&server] { return server.RequestedPaths().size() >= 2; }, 30000));
  EXPECT_EQ(server.RequestedPaths()[1], "/weather.html");
  ASSERT_TRUE(WaitFor(
      [this] { return windows.browser->Caption() == "Weather: Today / Tomorrow? [Done]"; }, 30000));
  EXPECT_EQ(platform::FromWx(AddressBox(windows.main)->GetValue()), address);
  EXPECT_EQ(browser_state.total_pages_visited, 2);
  EXPECT_EQ(messages_.size(), 1u);
}

// Pages titled in scripts 1252 cannot spell, titles of one length: each shows
// its title in the caption, keeps a bookmark of its own, and is listed and
// opened again by that name.
TEST_F(BookmarkRoundTripTest, TitlesInOtherScriptsAreShownSavedListedAndOpened) {
  const std::string install = folder_->Path().string();
  folder_->WriteBytes("config/intallpath.cfg",
                      std::vector<unsigned char>(install.begin(), install.end()));
  const struct {
    const char* path;
    const char* title;  // UTF-8
    const char* listed;
  } pages[] = {
      {"/tokyo.html", "\u6771\u4eac\u306e\u5929\u6c17", "\u6771\u4eac\u306e\u5929\u6c17.bkm"},
      {"/osaka.html", "\u5927\u962a\u306e\u5929\u6c17", "\u5927\u962a\u306e\u5929\u6c17.bkm"},
      {"/athens.html", "\u039a\u03b1\u03b9\u03c1\u03cc\u03c2 \U0001F31E",
       "\u039a\u03b1\u03b9\u03c1\u03cc\u03c2 \U0001F31E.bkm"},
  };
  LoopbackHttpServer server;
  for (const auto& page : pages) {
    server.Serve(page.path, std::string("<html><head><title>") + page.title +
                                "</title></head><body>Sun</body></html>");
  }
  FindMenuItem(windows.main->PopupMenu(), {"Minska interface"})
      ->Click();  // level 1: the row with "Bookmark"
  for (const auto& page : pages) {
    SCOPED_TRACE(page.path);
    AddressBox(windows.main)->SetValue(server.Url(page.path));
    windows.main->Go();
    const std::string done = std::string(page.title) + " [Done]";
    ASSERT_TRUE(WaitFor([&done, this] { return ShownCaption(windows.browser) == done; }, 30000))
        << ShownCaption(windows.browser);
    ClickControl(FindControl<wxButton>(windows.browser, "Bookmark"));
    const std::string address = server.Url(page.path);
    EXPECT_EQ(folder_->ReadBytes(std::string("Bookmarks/") + page.listed),
              std::vector<unsigned char>(address.begin(), address.end()));
  }
  EXPECT_EQ(messages_, std::vector<std::string>(3, "Bookmark saved!"));

  windows.browser->SetCaption("before");  // so the next "[Done]" is the bookmark's load
  FindMenuItem(windows.main->MainMenu(), {"Bookmarks"})->Click();
  platform::FileListBox* list = FindControl<platform::FileListBox>(windows.bookmarks, "Bookmarks");
  for (const auto& page : pages) {
    EXPECT_NE(list->FindString(wxString::FromUTF8(page.listed), true), wxNOT_FOUND) << page.listed;
  }
  const int line = list->FindString(wxString::FromUTF8(pages[1].listed), true);
  ASSERT_NE(line, wxNOT_FOUND);
  list->SetSelection(line);
  ClickControl(FindControl<wxButton>(windows.bookmarks, "OK!"));
  const std::string done = std::string(pages[1].title) + " [Done]";
  ASSERT_TRUE(WaitFor([&done, this] { return ShownCaption(windows.browser) == done; }, 30000))
      << ShownCaption(windows.browser);
  EXPECT_EQ(server.RequestedPaths().back(), pages[1].path);
  EXPECT_EQ(platform::FromWx(AddressBox(windows.main)->GetValue()), server.Url(pages[1].path));
  EXPECT_EQ(messages_.size(), 3u);
}

}  // namespace
