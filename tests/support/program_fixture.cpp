#include "support/program_fixture.h"

#include <wx/app.h>

#include "browser/Program.h"
#include "browser/Windows.h"
#include "browser/browserwindow/DeferredBrowserControl.h"
#include "browser/browserwindow/WebKitBrowserControl.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/dialogs.h"

void ProgramFixture::SetUp() {
  folder_.emplace();
  browser_state = BrowserState{};
  messages_.clear();
  platform::SetMessageSink([this](const std::string& text) { messages_.push_back(text); });
  if (start_in_setup_) StartProgram();
}

void ProgramFixture::StartProgram() {
  StartProgramWithoutEvents();
  PumpEvents();
}

void ProgramFixture::StartProgramWithoutEvents() {
  EndProgramIfRunning();
  browser_state = BrowserState{};
  messages_.clear();
  browser_ = nullptr;
  engines_created_ = 0;
  if (use_real_engine_) {
    ::StartProgram(CreateEngineAfterMainWindowDrawn(CreateEngineBrowserControl));
    return;
  }
  WebBrowserFactory fake_factory = [this](wxWindow* parent) {
    auto fake = std::make_unique<FakeWebBrowser>(parent);
    browser_ = fake.get();
    ++engines_created_;
    return fake;
  };
  ::StartProgram(defer_engine_ ? CreateEngineAfterMainWindowDrawn(fake_factory) : fake_factory);
}

bool ProgramFixture::ProgramEnded() const { return windows.main == nullptr; }

void ProgramFixture::EndProgramIfRunning() {
  if (ProgramEnded()) return;
  EndProgram();
  PumpEvents();
}

void ProgramFixture::TearDown() {
  EndProgramIfRunning();
  platform::SetMessageSink(nullptr);
  folder_.reset();
}
