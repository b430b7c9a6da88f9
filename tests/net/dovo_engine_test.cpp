// A real Send through the web engine to a loopback dOVO server: the request
// carries the password, and after the answer page nothing the program shows
// or stores holds it in the clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/core/Secrets.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/net/DovoWindow.h"
#include "platform/ansi.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"

namespace {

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

TEST_F(DovoEngineTest, ThePasswordGoesOutButIsNowhereInTheClearAfterTheAnswer) {
  LoopbackHttpServer server;
  // The engine percent-encodes the space and the letter beyond ASCII on the wire.
  const std::string sent_path = "/user=bob;pass=h%C3%A9mlig%20ord;action=read;1";
  server.Serve(sent_path, "<html><head><title>dOVO answer</title></head><body>ok</body></html>");

  windows.main->address_box_->SetValue(platform::ToWx(server.Url("/before")));
  windows.dovo->Show();
  windows.dovo->user_box_->SetValue("bob");
  windows.dovo->password_box_->SetValue(platform::ToWx("h\xe9mlig ord"));
  windows.dovo->action_box_->SetValue("read");
  windows.dovo->server_box_->SetValue(platform::ToWx(server.Url("")));
  windows.dovo->Send();
  ASSERT_TRUE(WaitFor([] { return windows.browser->Caption() == "dOVO answer [Done]"; }, 30000))
      << windows.browser->Caption();
  ASSERT_FALSE(server.RequestedPaths().empty());
  EXPECT_EQ(server.RequestedPaths().front(), sent_path);

  // The answer's address stays out of the address box (Enter there would send
  // the mask as the password) and out of the bookmarks.
  const std::string shown = platform::FromWx(windows.main->address_box_->GetValue());
  EXPECT_EQ(shown, server.Url("/before"));
  EXPECT_EQ(browser_state.page_title, "dOVO answer");
  windows.browser->SaveBookmark();
  EXPECT_EQ(messages_, std::vector<std::string>{kSecretBookmarkText});
  EXPECT_FALSE(std::filesystem::exists(folder_->Path() / "Bookmarks/dOVO answer.bkm"));

  // Go on the address box as it reads now, an error that quotes the answer's
  // address, then the program's close writes its files.
  windows.main->Go();
  ASSERT_TRUE(WaitFor([] { return windows.browser->Caption() == "Not found [Done]"; }, 30000))
      << windows.browser->Caption();
  windows.main->ReportError("Failed: " +
                            platform::WideToAnsi(windows.browser->web_browser_->LocationURL()));
  windows.main->ReportError("Failed: " + server.Url(sent_path));
  const std::string log = platform::FromWx(windows.development->exception_log_->GetValue());
  EXPECT_EQ(log.find("mlig"), std::string::npos) << log;
  EXPECT_NE(log.find("pass=********"), std::string::npos) << log;
  for (const std::string& entry : browser_state.history) {
    EXPECT_EQ(entry.find("mlig"), std::string::npos) << entry;
  }
  for (const std::string& message : messages_) {
    EXPECT_EQ(message.find("mlig"), std::string::npos) << message;
  }
  windows.main->Close();
  ASSERT_TRUE(ProgramEnded());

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
