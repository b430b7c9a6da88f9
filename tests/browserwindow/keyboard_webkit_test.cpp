// The keyboard alone with the real engine on loopback pages: an address typed
// and sent with Enter, a second one from the browser window's Ctrl+L, Back
// with Alt+Left while the page has the focus, and the about window's product
// link reached with Tab and opened with Enter; Tab through a page's links and
// on to the header's picture buttons.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/AboutWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"

namespace {

class KeyboardWebKitTest : public ProgramFixture {
 protected:
  KeyboardWebKitTest() {
    use_real_engine_ = true;
    start_in_setup_ = false;
  }
  void SetUp() override {
    ProgramFixture::SetUp();
    // The product home page is no loopback address: the engine asks the
    // loopback server for it as its proxy, so no request leaves the machine.
    // The loopback pages may come through the proxy too (asked for by their
    // whole address) or straight.
    setenv("http_proxy", server_.Url("").c_str(), 1);
    server_.Serve(kProductHomePage,
                  "<html><head><title>Product</title></head><body>home</body></html>");
    // Both pages swallow every key their scripts are given.
    for (const char* page : {"a", "b"}) {
      const std::string body = std::string("<html><head><title>Page ") +
                               static_cast<char>(std::toupper(page[0])) +
                               "</title></head><body><script>document.addEventListener('keydown',"
                               " (e) => e.preventDefault());</script></body></html>";
      server_.Serve(std::string("/") + page, body);
      server_.Serve(server_.Url(std::string("/") + page), body);
    }
    StartProgram();
    ASSERT_TRUE(WaitFor([this] { return windows.main->IsShownOnScreen(); }));
  }
  void TearDown() override {
    ProgramFixture::TearDown();
    unsetenv("http_proxy");
  }
  void Type(const std::string& text) {
    sim_.Text(text.c_str());
    PumpEvents();
  }
  void Press(int key, int modifiers = wxMOD_NONE) {
    sim_.Char(key, modifiers);
    PumpEvents();
  }

  LoopbackHttpServer server_;
  wxUIActionSimulator sim_;
};

TEST_F(KeyboardWebKitTest, TwoPagesBackWithAltLeftThenTheProductLinkWithTabAndEnter) {
  FocusForTyping(AddressBox(windows.main));
  Press('L', wxMOD_CONTROL);
  Type(server_.Url("/a"));
  Press(WXK_RETURN);
  ASSERT_TRUE(WaitForCaption("Page A [Done]", 30000)) << windows.browser->Caption();

  // The browser window is in front now; its header's address box at level 2.
  ASSERT_EQ(browser_state.interface_level, 2);
  FocusForTyping(engine_->Window());
  Press('L', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == AddressBox(windows.browser, 1); }));
  Type(server_.Url("/b"));
  Press(WXK_RETURN);
  ASSERT_TRUE(WaitForCaption("Page B [Done]", 30000)) << windows.browser->Caption();

  // The page has the focus, as after a click into it; its scripts cancel
  // every key they are given.
  FocusForTyping(engine_->Window());
  Press(WXK_LEFT, wxMOD_ALT);
  ASSERT_TRUE(WaitForCaption("Page A [Done]", 30000)) << windows.browser->Caption();
  EXPECT_EQ(platform::FromWx(AddressBox(windows.main)->GetValue()), server_.Url("/a"));
  EXPECT_EQ(browser_state.total_pages_visited, 2) << "Back counts nothing";

  ASSERT_TRUE(SelectMenuBarItem(windows.main, "About", "About Kelvorant beta 1.6"));
  ASSERT_TRUE(WaitFor([this] { return windows.about->IsActive(); }));
  Press(WXK_TAB);
  ASSERT_EQ(wxWindow::FindFocus()->GetName(), "Kelvorant Beta 1.6");
  Press(WXK_RETURN);
  ASSERT_TRUE(WaitForCaption("Product [Done]", 30000)) << windows.browser->Caption();
  EXPECT_EQ(browser_state.total_pages_visited, 3);
  EXPECT_EQ(browser_state.history.back(), kProductHomePage);
  EXPECT_TRUE(windows.about->IsShown());
  EXPECT_EQ(server_.RequestedPaths().back(), kProductHomePage);
  EXPECT_TRUE(messages_.empty());
}

// The page moves through its own links first; past the last one Tab goes on
// to the header's buttons, as they stand before its address box, and
// Shift+Tab from there goes back into the page and to its last link.
TEST_F(KeyboardWebKitTest, TabGoesThroughThePagesLinksThenToTheHeadersButtons) {
  const std::string links =
      "<html><head><title>Links</title><script>var visits = 0;</script></head><body>"
      "<a href='#one' onfocus=\"document.title='One ' + ++visits\">one</a> "
      "<a href='#two' onfocus=\"document.title='Two ' + ++visits\">two</a></body></html>";
  server_.Serve("/links", links);  // asked for straight, or through the proxy
  server_.Serve(server_.Url("/links"), links);
  TypeAndGo(server_.Url("/links"));
  ASSERT_TRUE(WaitForCaption("Links [Done]", 30000)) << windows.browser->Caption();
  ASSERT_EQ(browser_state.interface_level, 2);
  const auto title_reads = [this](const std::string& title) {
    return WaitFor([&] { return windows.browser->Caption().rfind(title, 0) == 0; }, 10000);
  };
  platform::GraphicSurface* surface = windows.browser->Surface();
  // The first Tab gives the page the keyboard, the next its first link.
  FocusForTyping(AddressBox(windows.browser, 1));
  Press(WXK_TAB);
  Press(WXK_TAB);
  EXPECT_TRUE(title_reads("One 1")) << windows.browser->Caption();
  Press(WXK_TAB);
  EXPECT_TRUE(title_reads("Two 2")) << windows.browser->Caption();
  Press(WXK_TAB);
  ASSERT_TRUE(WaitFor([surface] { return surface->FocusedPicture() != nullptr; }, 10000));
  EXPECT_EQ(surface->FocusedPicture()->Name(), "Back");
  Press(WXK_TAB, wxMOD_SHIFT);
  EXPECT_TRUE(WaitFor([surface] { return surface->FocusedPicture() == nullptr; }));
  Press(WXK_TAB, wxMOD_SHIFT);
  EXPECT_TRUE(title_reads("Two 3")) << windows.browser->Caption();
}

}  // namespace
