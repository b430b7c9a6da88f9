// What a page from outside can do to the real engine: its process ends, it
// opens windows, it sends a file to save. The browser lives on, shows the
// page in its one window and tells the user what happened.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <webkit2/webkit2.h>
#include <wx/webview.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/browserwindow/WebKitBrowserControl.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/ansi.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"

namespace {

// Downloads go under $HOME: the tests point it at their own folder.
class HomeAt {
 public:
  explicit HomeAt(const std::filesystem::path& folder) {
    if (const char* home = getenv("HOME")) saved_ = home;
    setenv("HOME", folder.c_str(), 1);
  }
  ~HomeAt() { setenv("HOME", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

class EngineFaultsTest : public ProgramFixture {
 protected:
  EngineFaultsTest() { use_real_engine_ = true; }

  void Go(const std::string& address) {
    windows.main->address_box_->SetValue(platform::ToWx(address));
    windows.main->Go();
  }
  bool CaptionIs(const std::string& caption) {
    return WaitFor([&] { return windows.browser->Caption() == caption; }, 30000);
  }
  // The text of the page shown, as the engine's source of it.
  std::string PageText() {
    auto* view = static_cast<wxWebView*>(windows.browser->web_browser_->Window());
    return platform::FromWx(view->GetPageSource());
  }
  WebKitWebView* NativeView() {
    auto* view = static_cast<wxWebView*>(windows.browser->web_browser_->Window());
    return static_cast<WebKitWebView*>(view->GetNativeBackend());
  }
};

TEST_F(EngineFaultsTest, AnEndedWebProcessIsReportedAndTheNextLoadsWork) {
  LoopbackHttpServer server;
  server.Serve("/one.html", "<html><head><title>One</title></head><body>1</body></html>");
  server.Serve("/two.html", "<html><head><title>Two</title></head><body>2</body></html>");
  Go(server.Url("/one.html"));
  ASSERT_TRUE(CaptionIs("One [Done]")) << windows.browser->Caption();

  webkit_web_view_terminate_web_process(NativeView());
  ASSERT_TRUE(CaptionIs("The page's process was ended")) << windows.browser->Caption();
  EXPECT_NE(platform::FromWx(windows.development->exception_log_->GetValue())
                .find("Web process ended: The page's process was ended"),
            std::string::npos);
  EXPECT_TRUE(messages_.empty());

  // Refresh loads the page that was shown again, in a new process.
  windows.main->RefreshPage();
  ASSERT_TRUE(CaptionIs("One [Done]")) << windows.browser->Caption();

  webkit_web_view_terminate_web_process(NativeView());
  ASSERT_TRUE(CaptionIs("The page's process was ended")) << windows.browser->Caption();
  Go(server.Url("/two.html"));
  ASSERT_TRUE(CaptionIs("Two [Done]")) << windows.browser->Caption();
  EXPECT_EQ(platform::FromWx(windows.main->address_box_->GetValue()), server.Url("/two.html"));
}

// A self-signed certificate fails the load, typed or reached by a redirect
// from http, and our page names the problem and the host; nothing on it
// leads past, and the page behind it is never asked for.
TEST_F(EngineFaultsTest, AnUntrustedCertificateShowsOurErrorPage) {
  LoopbackHttpServer secure(LoopbackTransport::SelfSignedTls);
  secure.Serve("/page.html", "<html><head><title>Secret</title></head><body>x</body></html>");
  LoopbackHttpServer plain;
  plain.Serve("/go-secure.html", "<html><head><meta http-equiv=\"refresh\" content=\"0; url=" +
                                     secure.Url("/page.html") + "\"></head><body></body></html>");
  for (const std::string& address : {secure.Url("/page.html"), plain.Url("/go-secure.html")}) {
    SCOPED_TRACE(address);
    const int visited = browser_state.total_pages_visited;
    Go(address);
    EXPECT_EQ(browser_state.total_pages_visited, visited + 1);
    ASSERT_TRUE(CaptionIs("Secure connection failed [Done]")) << windows.browser->Caption();
    EXPECT_EQ(platform::FromWx(windows.main->address_box_->GetValue()), secure.Url("/page.html"));
    std::string text;
    ASSERT_TRUE(WaitFor(
        [&] {
          text = PageText();
          return !text.empty();
        },
        10000));
    EXPECT_NE(text.find("The certificate of 127.0.0.1 was refused: it is not signed by a trusted "
                        "authority"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Secret"), std::string::npos);
  }
  EXPECT_TRUE(secure.RequestedPaths().empty());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(EngineFaultsTest, WindowOpenShowsThePageInTheBrowserWindow) {
  LoopbackHttpServer server;
  server.Serve("/opener.html",
               "<html><head><title>Opener</title></head><body>"
               "<script>window.open('/opened.html');</script></body></html>");
  server.Serve("/opened.html", "<html><head><title>Opened</title></head><body>x</body></html>");
  Go(server.Url("/opener.html"));
  ASSERT_TRUE(CaptionIs("Opened [Done]")) << windows.browser->Caption();
  EXPECT_EQ(platform::FromWx(windows.main->address_box_->GetValue()), server.Url("/opened.html"));
}

TEST_F(EngineFaultsTest, ABinaryFileIsSavedInDownloadsWithAMessage) {
  namespace fs = std::filesystem;
  const HomeAt home(fs::current_path());
  fs::create_directories("Downloads");
  std::ofstream("Downloads/data.bin") << "older file of that name";

  LoopbackHttpServer server;
  const std::string body("\x00\x01\x02binary\xff", 10);
  server.Serve("/data.bin", body, "application/octet-stream");
  Go(server.Url("/data.bin"));
  ASSERT_TRUE(WaitFor([&] { return !messages_.empty(); }, 30000));

  const fs::path saved = fs::current_path() / "Downloads" / "data (1).bin";
  EXPECT_EQ(messages_.front(), "Saved as " + saved.string());
  std::ifstream in(saved, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), body);
  std::ifstream older("Downloads/data.bin");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older file of that name");
}

// The server names the file; only a plain name in the Downloads folder comes of it.
TEST(DownloadPathTest, TheServersNameStaysInTheDownloadsFolder) {
  const TempFolder folder_for_home("downloads");
  const HomeAt home(std::filesystem::current_path());
  const std::filesystem::path folder = DownloadFolder();
  for (const std::string name : {"../../etc/passwd", "/tmp/x.bin", "..", ".", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DownloadPathFor(name).parent_path(), folder);
  }
}

}  // namespace
