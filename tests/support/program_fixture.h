// Starts the program's windows as the program block does, inside a fresh
// temporary installation folder, with a scripted web control (or the real
// engine) and a recording message box; ends the program afterwards.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxWindow;

#include "browser/Program.h"
#include "support/fake_web_browser.h"
#include "support/install_folder.h"
#include "support/wait.h"

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the windows and shows the main window; returns once the main
  // window has drawn and every window exists. The folder's files can be
  // changed before this runs.
  void StartProgram();
  // The start without handling the events it queued: the main window has not
  // drawn yet, and only it and the browser window exist.
  void StartProgramWithoutEvents();
  bool ProgramEnded() const;
  // Ends the program if it runs; what ResetFolder/file edits do next takes
  // effect at the following StartProgram, which starts from a fresh state.
  void EndProgramIfRunning();

  // Types address into the main window's address box and runs Go.
  void TypeAndGo(const std::string& address);
  // Waits until the browser window's caption reads caption.
  bool WaitForCaption(const std::string& caption, int timeout_ms);
  // The windows in the order the program creates them.
  std::vector<wxWindow*> WindowsInCreationOrder() const;
  // The application-wide error report, as an error raised in a handler reaches it.
  void ReportError(const std::string& error_text) { program_.ReportError(error_text); }

  // The program block, and what the tests look into: its windows (null when
  // not made or gone) and the session's state.
  Program program_;
  const Windows& windows = program_.windows();
  BrowserState& browser_state = program_.state();

  // Whether to host the real engine instead of the fake.
  bool use_real_engine_ = false;
  // Whether the fake is created as the program's engine is: after the main
  // window's first paint, or when a command needs it first.
  bool defer_engine_ = false;
  int engines_created_ = 0;
  // When not empty, making the engine fails with this text.
  std::string engine_failure_;
  int engine_failures_ = 0;
  // Whether SetUp starts the program right away.
  bool start_in_setup_ = true;

  std::optional<TempInstallFolder> folder_;
  FakeWebBrowser* browser_ = nullptr;  // owned by the browser window
  // With the real engine: the browser window's web control (owned by it).
  WebBrowserControl* engine_ = nullptr;
  std::vector<std::string> messages_;  // texts shown by the message box
};
