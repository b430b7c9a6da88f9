#include "support/program_fixture.h"

#include <wx/app.h>

#include "browser/Program.h"
#include "browser/browserwindow/WebKitBrowserControl.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/Unit2.h"
#include "platform/dialogs.h"

void ProgramFixture::SetUp() {
  folder_.emplace();
  BrowserState = TBrowserState{};
  messages_.clear();
  platform::SetMessageSink([this](const std::string& text) { messages_.push_back(text); });
  if (start_in_setup_) StartProgram();
}

void ProgramFixture::StartProgram() {
  EndProgramIfRunning();
  BrowserState = TBrowserState{};
  messages_.clear();
  if (use_real_engine_) {
    CreateForms(CreateWebKitBrowserControl);
  } else {
    CreateForms([this](wxWindow* parent) {
      auto fake = std::make_unique<FakeWebBrowser>(parent);
      browser_ = fake.get();
      return fake;
    });
  }
  Form2->Show();
  PumpEvents();
}

bool ProgramFixture::ProgramEnded() const { return Form2 == nullptr; }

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
