// A page that allocates without end: the engine stops its process at the
// limit, the browser says so and lives on. In a program of its own, as the
// limit is read once per process, when the first web view is made.
#include <gtest/gtest.h>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/engine/EngineContext.h"
#include "browser/engine/WebKitBrowserControl.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"

namespace {

class EngineMemoryTest : public ProgramFixture {
 protected:
  EngineMemoryTest() {
    SetWebProcessMemoryLimit(kLimitMegabytes);
    use_real_engine_ = true;
  }
  static constexpr unsigned kLimitMegabytes = 256;

  bool CaptionIs(const std::string& caption) { return WaitForCaption(caption, 60000); }
};

TEST_F(EngineMemoryTest, APageThatAllocatesWithoutEndIsStoppedAtTheLimit) {
  LoopbackHttpServer server;
  // 8 MB every 20 ms, each byte written so the memory is really taken.
  server.Serve("/hungry.html",
               "<html><head><title>Hungry</title></head><body><script>"
               "var kept = [];"
               "function grow() { var block = new Uint8Array(8 << 20); block.fill(7);"
               "  kept.push(block); setTimeout(grow, 20); }"
               "grow();"
               "</script></body></html>");
  server.Serve("/next.html", "<html><head><title>Next</title></head><body>x</body></html>");
  TypeAndGo(server.Url("/hungry.html"));
  ASSERT_TRUE(CaptionIs("The page used too much memory and was stopped"))
      << windows.browser->Caption();
  EXPECT_NE(platform::FromWx(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue())
                .find("Web process ended: The page used too much memory and was stopped"),
            std::string::npos);

  TypeAndGo(server.Url("/next.html"));
  EXPECT_TRUE(CaptionIs("Next [Done]")) << windows.browser->Caption();
}

}  // namespace
