/*
 * Stands in for a web control whose real engine is made later, by a queued handler or by the first
 * command that cannot do without it. Both ways end in CreateEngine, which puts the engine's view
 * inside the frame and points the engine's reports at this object's own handlers. Commands then
 * pass straight through to the engine. Queued creation swallows a failure, while a command lets
 * the exception reach its caller.
 */
#include "browser/browserwindow/DeferredBrowserControl.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/form.h"

DeferredBrowserControl::DeferredBrowserControl(wxWindow* parent, WebBrowserFactory engine_factory,
                                               std::function<void()> before_engine)
    : frame_(new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)),
      engine_factory_(std::move(engine_factory)),
      before_engine_(std::move(before_engine)),
      self_(std::make_shared<DeferredBrowserControl*>(this)) {
  // The engine's empty page is white: the frame looks the same before it.
  frame_->SetBackgroundColour(*wxWHITE);
  // CreateEngine adds the engine's view to this sizer, so it has to be set before any engine is
  // made.
  frame_->SetSizer(new wxBoxSizer(wxVERTICAL));
}

// A queued handler that has already locked the holder keeps it alive past this object, so the
// pointer inside is cleared as well.
DeferredBrowserControl::~DeferredBrowserControl() { *self_ = nullptr; }

void DeferredBrowserControl::CreateEngine() {
  if (engine_) return;
  if (before_engine_) before_engine_();
  // If the factory throws, engine_ stays empty and the next call starts over, before_engine_
  // included.
  engine_ = engine_factory_(frame_);
  frame_->GetSizer()->Add(engine_->Window(), 1, wxEXPAND);
  // The frame may already have its final size, and adding to a sizer moves nothing by itself, so
  // the view is laid out here.
  frame_->Layout();
  // The engine reports through this control's handlers, as they are when the
  // report arrives (the owner may have silenced them).
  engine_->OnProgressChange = [this](int32_t progress, int32_t progress_max) {
    if (OnProgressChange) OnProgressChange(progress, progress_max);
  };
  engine_->OnDownloadComplete = [this] {
    if (OnDownloadComplete) OnDownloadComplete();
  };
  engine_->OnTitleChange = [this] {
    if (OnTitleChange) OnTitleChange();
  };
  engine_->OnContextMenu = [this] {
    if (OnContextMenu) OnContextMenu();
  };
  engine_->OnWebProcessEnded = [this](const std::string& reason) {
    if (OnWebProcessEnded) OnWebProcessEnded(reason);
  };
  engine_->OnZoomWheel = [this](int steps) {
    if (OnZoomWheel) OnZoomWheel(steps);
  };
  engine_->OnLoadStarted = [this] {
    if (OnLoadStarted) OnLoadStarted();
  };
  engine_->OnFindMatches = [this](int match_count, bool more) {
    if (OnFindMatches) OnFindMatches(match_count, more);
  };
  engine_->ProposePrintFile = [this] {
    // With no handler set, the engine gets an empty path.
    return ProposePrintFile ? ProposePrintFile() : std::filesystem::path();
  };
}

void DeferredBrowserControl::CreateEngineAfterFirstPaint(wxWindow* window) {
  std::weak_ptr<DeferredBrowserControl*> self = self_;
  platform::AfterFirstPaint(window, [self] {
    auto control = self.lock();
    if (control && *control) (*control)->CreateEngineQuietly();
  });
}

void DeferredBrowserControl::CreateEngineSoon() {
  std::weak_ptr<DeferredBrowserControl*> self = self_;
  wxTheApp->CallAfter([self] {
    auto control = self.lock();
    if (control && *control) (*control)->CreateEngineQuietly();
  });
}

void DeferredBrowserControl::CreateEngineQuietly() {
  try {
    CreateEngine();
  } catch (...) {
    // No one has asked for a page yet: the first command that needs the
    // engine tries again and reports why it cannot be had.
  }
}

// Commands go through here, so any of them may create the engine first and may throw.
WebBrowserControl& DeferredBrowserControl::Engine() {
  CreateEngine();
  return *engine_;
}

// Returns the frame without creating the engine, so the owner can place the control early.
wxWindow* DeferredBrowserControl::Window() { return frame_; }
wxWindow* DeferredBrowserControl::EngineWindow() { return Engine().Window(); }
void DeferredBrowserControl::Navigate(const std::wstring& address) { Engine().Navigate(address); }
void DeferredBrowserControl::NavigateWithoutStoring(const std::wstring& address) {
  Engine().NavigateWithoutStoring(address);
}
void DeferredBrowserControl::GoBack() { Engine().GoBack(); }
void DeferredBrowserControl::GoForward() { Engine().GoForward(); }
void DeferredBrowserControl::Stop() { Engine().Stop(); }
void DeferredBrowserControl::Refresh() { Engine().Refresh(); }
void DeferredBrowserControl::SetZoom(double factor) { Engine().SetZoom(factor); }
void DeferredBrowserControl::Print() { Engine().Print(); }
void DeferredBrowserControl::Find(const std::wstring& text, FindStep step) {
  // Uses engine_ directly, since going through Engine() would create an engine just to search no
  // page.
  if (engine_) engine_->Find(text, step);
}
void DeferredBrowserControl::FinishFind() {
  if (engine_) engine_->FinishFind();
}
std::wstring DeferredBrowserControl::LocationURL() { return Engine().LocationURL(); }
std::wstring DeferredBrowserControl::LocationName() { return Engine().LocationName(); }
