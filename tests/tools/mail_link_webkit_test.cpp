// With the real engine, "mailto:" addresses go to the desktop's mail program
// through the shell, whether the about window's e-mail link or a page sends them.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/AboutWindow.h"
#include "platform/ansi.h"
#include "platform/shell.h"
#include "support/controls.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"

namespace {

class MailLinkWebKitTest : public ProgramFixture {
 protected:
  MailLinkWebKitTest() { use_real_engine_ = true; }
  void SetUp() override {
    platform::SetShellSink([this](const std::string& target) { opened_.push_back(target); });
    ProgramFixture::SetUp();
  }
  void TearDown() override {
    ProgramFixture::TearDown();
    platform::SetShellSink(nullptr);
  }
  std::vector<std::string> opened_;
};

TEST_F(MailLinkWebKitTest, TheEmailLinkOpensTheMailProgramAndLeavesTheBrowserHidden) {
  windows.about->Show();
  ASSERT_TRUE(WaitFor([this] { return windows.about->IsShownOnScreen(); }));
  PumpEvents();
  wxUIActionSimulator sim;
  wxStaticText* link = FindControl<wxStaticText>(windows.about, kMakerMailAddress);
  sim.MouseMove(link->GetScreenRect().GetPosition() + link->GetSize() / 2);
  PumpEvents();
  sim.MouseClick();
  ASSERT_TRUE(WaitFor([this] { return !opened_.empty(); }, 15000));
  EXPECT_EQ(opened_, std::vector<std::string>{"mailto:varek@example.org"});
  EXPECT_FALSE(windows.browser->IsShown());
  EXPECT_EQ(browser_state.pages_this_run, 1);
  EXPECT_EQ(browser_state.history.back(), "mailto:varek@example.org");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(MailLinkWebKitTest, AMailtoAddressAPageOpensGoesThereToo) {
  LoopbackHttpServer server;
  server.Serve("/contact.html",
               "<html><head><title>Contact</title></head><body>"
               "<script>location.href = 'mailto:someone@example.org?subject=Hi';</script>"
               "</body></html>");
  AddressBox(windows.main)->SetValue(server.Url("/contact.html"));
  windows.main->Go();
  ASSERT_TRUE(WaitFor([this] { return !opened_.empty(); }, 30000));
  EXPECT_EQ(opened_, std::vector<std::string>{"mailto:someone@example.org?subject=Hi"});
  EXPECT_EQ(engine_->LocationURL(), platform::AnsiToWide(server.Url("/contact.html")))
      << "the page stays";
}

}  // namespace
