/*
 * Runs the program inside a gtest process: SetUp makes the folder and the message recorder, a
 * start hands program_ a factory for the web control, and TearDown takes these down again. The
 * factories keep a raw pointer to the control they hand over, in browser_ for the fake and engine_
 * for the real one, so tests can look into it. A null windows.main is what tells the fixture that
 * the program is not running.
 */
#include "support/program_fixture.h"

#include <wx/app.h>

#include <stdexcept>

#include "browser/browserwindow/BrowserWindow.h"
#include "browser/browserwindow/SavePaneWindow.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/engine/WebKitBrowserControl.h"
#include "browser/net/DovoWindow.h"
#include "browser/net/SourceFetcherWindow.h"
#include "browser/tools/AboutWindow.h"
#include "browser/tools/BookmarksWindow.h"
#include "browser/tools/HiddenPictureWindow.h"
#include "browser/tools/HistoryWindow.h"
#include "browser/tools/PortraitWindow.h"
#include "browser/tools/StatisticsWindow.h"
#include "browser/tools/TimeWindow.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"

void ProgramFixture::SetUp() {
  folder_.emplace();
  // The notice that pages are not confined under root is shown once per
  // installation: the tests that are not about it start from one that has.
  if (use_real_engine_) folder_->MarkRootNoticeShown();
  messages_.clear();
  // The sink captures this fixture, so TearDown has to replace it before the fixture goes.
  platform::SetMessageSink([this](const std::string& text) { messages_.push_back(text); });
  if (start_in_setup_) StartProgram();
}

void ProgramFixture::StartProgram() {
  StartProgramWithoutEvents();
  PumpEvents();
  // The hidden windows follow the main window's first draw.
  if (!WaitFor([this] { return windows.dovo != nullptr || windows.main == nullptr; })) {
    // Reached after the default 5 seconds with a main window but no dovo window. A program that
    // ended during its start has a null main window, which ends the wait without an error.
    throw std::runtime_error("the main window was not drawn: the other windows were not made");
  }
}

void ProgramFixture::StartProgramWithoutEvents() {
  // A second start in one test keeps the folder, so files edited in between are there for the new
  // run.
  EndProgramIfRunning();
  messages_.clear();
  // These pointed at controls of the previous run and would dangle.
  browser_ = nullptr;
  engines_created_ = 0;
  engine_ = nullptr;
  if (use_real_engine_) {
    const WebBrowserFactory deferred = program_.EngineAfterMainWindowDrawn(
        [this](wxWindow* parent) { return CreateEngineBrowserControl(parent, program_.Log()); });
    program_.Start([this, deferred](wxWindow* parent) {
      // The wrapper changes nothing; it notes the pointer before ownership goes to the caller.
      std::unique_ptr<WebBrowserControl> engine = deferred(parent);
      engine_ = engine.get();
      return engine;
    });
    return;
  }
  engine_failures_ = 0;
  WebBrowserFactory fake_factory = [this](wxWindow* parent) {
    // The text is read at each call, not at the start, so a test can clear it and let a later
    // attempt succeed.
    if (!engine_failure_.empty()) {
      ++engine_failures_;
      throw std::runtime_error(engine_failure_);
    }
    auto fake = std::make_unique<FakeWebBrowser>(parent);
    browser_ = fake.get();
    ++engines_created_;
    return fake;
  };
  program_.Start(defer_engine_ ? program_.EngineAfterMainWindowDrawn(fake_factory) : fake_factory);
}

bool ProgramFixture::ProgramEnded() const { return windows.main == nullptr; }

void ProgramFixture::EndProgramIfRunning() {
  // Lets TearDown follow a test that has already ended the program itself.
  if (ProgramEnded()) return;
  program_.End();
  PumpEvents();
}

void ProgramFixture::TearDown() {
  // The program ends first, while its messages are still recorded and its folder still exists.
  EndProgramIfRunning();
  platform::SetMessageSink(nullptr);
  folder_.reset();
}

void ProgramFixture::TypeAndGo(const std::string& address) {
  windows.main->SetAddress(address);
  windows.main->Go();
}

bool ProgramFixture::WaitForCaption(const std::string& caption, int timeout_ms) {
  return WaitFor([&] { return windows.browser->Caption() == caption; }, timeout_ms);
}

std::vector<wxWindow*> ProgramFixture::WindowsInCreationOrder() const {
  return {windows.main,      windows.browser,        windows.statistics,     windows.time,
          windows.history,   windows.about,          windows.source_fetcher, windows.portrait,
          windows.bookmarks, windows.hidden_picture, windows.development,    windows.save_pane,
          windows.dovo};
}
