// For `make screenshots`: starts the program's windows with the real engine in
// an installation folder and shows one tool window with sample content, so the
// screenshot script can take its picture. Not a test and not shipped.
//
//   window_gallery <installation folder> history|bookmarks|save-pane
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "browser/Program.h"
#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/browserwindow/SavePaneWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/engine/WebKitBrowserControl.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/BookmarksWindow.h"
#include "browser/tools/HistoryWindow.h"
#include "platform/application.h"
#include "platform/dialogs.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: window_gallery <installation folder> history|bookmarks|save-pane\n");
    return 2;
  }
  // A relative folder is resolved against the starting directory. If it cannot be entered, this
  // overload throws and nothing catches it, so the program ends here.
  std::filesystem::current_path(argv[1]);
  const std::string window = argv[2];
  // The application object must be set before wxEntryStart, which would otherwise make a plain
  // console one. wxWidgets owns it and deletes it in wxEntryCleanup.
  wxApp::SetInstance(new platform::Application());
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
  platform::SetMessageSink(
      [](const std::string& text) { std::printf("message: %s\n", text.c_str()); });

  Program program;
  program.CreateWindows(CreateWebKitBrowserControl);
  const Windows& windows = program.windows();
  BrowserState& browser_state = program.state();
  windows.main->Show();
  if (window == "history") {
    // The list is filled before the window is shown. It has blanks at indexes 0 and 3, and the
    // same address at 1 and 5.
    browser_state.history = {"",
                             "http://127.0.0.1/",
                             "http://127.0.0.1/weather.html",
                             "",
                             "http://127.0.0.1/news/today.html?lang=en",
                             "http://127.0.0.1/"};
    windows.history->Show();
  } else if (window == "bookmarks") {
    windows.bookmarks->Show();
  } else if (window == "save-pane") {
    // The literal is split after \xb0 because C is a hex digit: joined, the escape would read as
    // 0xB0C, too big for a char.
    windows.browser->SetSourceText(
        "<html>\r\n<head><title>Weather: Today / Tomorrow?</title></head>\r\n"
        "<body>Sun, 21 \xb0"
        "C</body>\r\n</html>\r\n");
    windows.browser->BringSourcePaneToFront();
    windows.browser->Show();
    windows.save_pane->Show();
  } else {
    // A wrong name is noticed only after the windows exist, and exits with 2 like a wrong argument
    // count.
    std::fprintf(stderr, "unknown window %s\n", window.c_str());
    return 2;
  }
  std::printf("shown: %s\n", window.c_str());
  // Output to a pipe is buffered, and OnRun blocks until the event loop ends, so without the flush
  // a waiting reader would not see the line in time.
  std::fflush(stdout);
  wxTheApp->OnRun();
  wxEntryCleanup();
  return 0;
}
