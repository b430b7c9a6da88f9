// A web control whose engine is created late: the program's windows are made
// and the main window drawn first, and the engine (its code loaded, its
// libraries' first use, GL, its web and network processes) follows once that
// first draw is done, or
// at once when a command needs it before then. The stand-in's window is the
// one the browser window places; the engine's view fills it.
#pragma once

#include <functional>
#include <memory>

#include "browser/browserwindow/WebBrowserControl.h"

class wxPanel;

class DeferredBrowserControl : public WebBrowserControl {
 public:
  // `before_engine` runs before each attempt to make the engine: what the
  // engine's first reports reach is made there.
  DeferredBrowserControl(wxWindow* parent, WebBrowserFactory engine_factory,
                         std::function<void()> before_engine = nullptr);
  ~DeferredBrowserControl() override;

  // Creates the engine's control unless it exists; throws, as each command
  // then does, when the engine cannot be had.
  void CreateEngine();
  bool EngineCreated() const { return engine_ != nullptr; }
  // Creates the engine once `window` has painted for the first time and the
  // events queued by then are handled.
  void CreateEngineAfterFirstPaint(wxWindow* window);
  // Creates the engine once the events queued by now are handled.
  void CreateEngineSoon();

  wxWindow* Window() override;
  // The engine's own window inside Window(); creates the engine unless it exists.
  wxWindow* EngineWindow();
  void Navigate(const std::wstring& address) override;
  void NavigateWithoutStoring(const std::wstring& address) override;
  void GoBack() override;
  void GoForward() override;
  void Stop() override;
  void Refresh() override;
  void SetZoom(double factor) override;
  void Print() override;
  // Before the engine exists no page is shown: nothing to find or finish.
  void Find(const std::wstring& text, FindStep step) override;
  void FinishFind() override;
  std::wstring LocationURL() override;
  std::wstring LocationName() override;

 private:
  WebBrowserControl& Engine();
  // The creation that no command asked for: quiet when it fails (the first
  // command reports why).
  void CreateEngineQuietly();

  wxPanel* frame_;  // the window the owner places; holds the engine's view
  WebBrowserFactory engine_factory_;
  std::function<void()> before_engine_;
  std::unique_ptr<WebBrowserControl> engine_;
  // Handlers queued for later hold this, not the object, so they do nothing
  // once the control has gone.
  std::shared_ptr<DeferredBrowserControl*> self_;
};
