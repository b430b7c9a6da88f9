// A real Send through the web engine to a loopback dOVO server: the request
// carries the password, and after the answer page nothing the program shows
// or stores holds it in the clear, nor anything the engine writes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/core/Secrets.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/net/DovoWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"

namespace {

// The engine's stores on disk (its cache above all) go under the user's home
// and XDG folders, which GLib reads once: this test program has a fresh home
// of its own from before its start. The engine's processes may still write
// to it as the program ends, so it is emptied at the next start instead.
class FreshHome {
 public:
  FreshHome() : path_(KELVORANT_DOVO_TEST_HOME) {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_, ignored);
    setenv("HOME", path_.c_str(), 1);
    for (const auto& [variable, folder] : {std::pair{"XDG_CACHE_HOME", ".cache"},
                                           {"XDG_CONFIG_HOME", ".config"},
                                           {"XDG_DATA_HOME", ".local/share"},
                                           {"XDG_STATE_HOME", ".local/state"}}) {
      setenv(variable, (path_ / folder).c_str(), 1);
    }
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
const FreshHome home;

class DovoEngineTest : public ProgramFixture {
 protected:
  DovoEngineTest() { use_real_engine_ = true; }
  void TearDown() override {
    ProgramFixture::TearDown();
    ForgetSecrets();
  }
};

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The files under folder that hold text.
std::vector<std::filesystem::path> FilesHolding(const std::filesystem::path& folder,
                                                const std::string& text) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error) && ReadWhole(it->path()).find(text) != std::string::npos) {
      found.push_back(it->path());
    }
  }
  return found;
}

TEST_F(DovoEngineTest, ThePasswordGoesOutButIsNowhereInTheClearAfterTheAnswer) {
  LoopbackHttpServer server;
  // The engine percent-encodes the space and the letter beyond ASCII on the wire.
  const std::string sent_path = "/user=bob;pass=h%C3%A9mlig%20ord;action=read;1";
  server.Serve(sent_path, "<html><head><title>dOVO answer</title></head><body>ok</body></html>");

  AddressBox(windows.main)->SetValue(platform::ToWx(server.Url("/before")));
  windows.dovo->Show();
  FindControl<wxTextCtrl>(windows.dovo, "Username")->SetValue("bob");
  FindControl<wxTextCtrl>(windows.dovo, "Password")->SetValue(platform::ToWx("h\xe9mlig ord"));
  FindControl<wxTextCtrl>(windows.dovo, "Action")->SetValue("read");
  FindControl<wxTextCtrl>(windows.dovo, "Server")->SetValue(platform::ToWx(server.Url("")));
  ASSERT_TRUE(PressButton(FindControl<wxButton>(windows.dovo, "Send")));
  ASSERT_TRUE(WaitFor([this] { return windows.browser->Caption() == "dOVO answer [Done]"; }, 30000))
      << windows.browser->Caption();
  ASSERT_FALSE(server.RequestedPaths().empty());
  EXPECT_EQ(server.RequestedPaths().front(), sent_path);
  // Refresh asks again, and the answer is still kept from the disk.
  windows.main->RefreshPage();
  ASSERT_TRUE(WaitFor([&] { return server.RequestedPaths().size() == 2; }, 30000));
  ASSERT_TRUE(WaitFor([this] { return windows.browser->Caption() == "dOVO answer [Done]"; }, 30000))
      << windows.browser->Caption();

  // The answer's address stays out of the address box (Enter there would send
  // the mask as the password) and out of the bookmarks.
  const std::string shown = platform::FromWx(AddressBox(windows.main)->GetValue());
  EXPECT_EQ(shown, server.Url("/before"));
  EXPECT_EQ(browser_state.page_title, L"dOVO answer");
  ASSERT_TRUE(PressButton(FindControl<wxButton>(windows.browser, "Bookmark")));
  EXPECT_EQ(messages_, std::vector<std::string>{kSecretBookmarkText});
  EXPECT_FALSE(std::filesystem::exists(folder_->Path() / "Bookmarks/dOVO answer.bkm"));

  // Go on the address box as it reads now, an error that quotes the answer's
  // address, then the program's close writes its files.
  windows.main->Go();
  ASSERT_TRUE(WaitFor([this] { return windows.browser->Caption() == "Not found [Done]"; }, 30000))
      << windows.browser->Caption();
  ReportError("Failed: " + platform::WideToAnsi(engine_->LocationURL()));
  ReportError("Failed: " + server.Url(sent_path));
  const std::string log =
      platform::FromWx(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue());
  EXPECT_EQ(log.find("mlig"), std::string::npos) << log;
  EXPECT_NE(log.find("pass=********"), std::string::npos) << log;
  for (const std::string& entry : browser_state.history) {
    EXPECT_EQ(entry.find("mlig"), std::string::npos) << entry;
  }
  for (const std::string& message : messages_) {
    EXPECT_EQ(message.find("mlig"), std::string::npos) << message;
  }
  // A page loaded after the answer reaches the engine's disk cache: by then
  // the cache has written what it keeps of the answer too.
  server.Serve("/after-the-answer.html",
               "<html><head><title>After</title></head><body>later</body></html>");
  TypeAndGo(server.Url("/after-the-answer.html"));
  ASSERT_TRUE(WaitFor([this] { return windows.browser->Caption() == "After [Done]"; }, 30000));
  ASSERT_TRUE(WaitFor([] { return !FilesHolding(home.Path(), "after-the-answer").empty(); }, 30000))
      << "the engine's cache is under the test's home";
  EXPECT_EQ(FilesHolding(home.Path(), "mlig"), std::vector<std::filesystem::path>{});
  windows.main->Close();
  ASSERT_TRUE(ProgramEnded());
  EXPECT_EQ(FilesHolding(home.Path(), "mlig"), std::vector<std::filesystem::path>{});

  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_->Path())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string bytes = ReadWhole(entry.path());
    EXPECT_EQ(bytes.find("mlig"), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find("pass=********"), std::string::npos)
        << entry.path() << " would send the mask as the password";
  }
  EXPECT_GT(files, 3);
}

}  // namespace
