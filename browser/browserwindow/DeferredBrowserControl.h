// A web control whose engine is created late: the program's windows are made
// and the main window drawn first, and the engine (its libraries' first use,
// GL, its web and network processes) follows once that first draw is done, or
// at once when a command needs it before then. The stand-in's window is the
// one the browser window places; the engine's view fills it.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <memory>

#include "browser/browserwindow/WebBrowserControl.h"

class wxPanel;

class DeferredBrowserControl : public WebBrowserControl {
 public:
  // engine_ready, when given, says whether the engine can be made without
  // waiting (for its code to load): the creation after the first paint
  // waits for that without holding the windows up; a command that needs the
  // engine makes it at once.
  DeferredBrowserControl(wxWindow* parent, WebBrowserFactory engine_factory,
                         std::function<bool()> engine_ready = {});
  ~DeferredBrowserControl() override;

  // Creates the engine's control unless it exists; throws, as each command
  // then does, when the engine cannot be had.
  void CreateEngine();
  bool EngineCreated() const { return engine_ != nullptr; }
  // Creates the engine once `window` has painted for the first time, the
  // events queued by then are handled and the engine is ready to be made.
  void CreateEngineAfterFirstPaint(wxWindow* window);

  wxWindow* Window() override;
  // The engine's own window inside Window(); creates the engine unless it exists.
  wxWindow* EngineWindow();
  void Navigate(const std::wstring& address) override;
  void NavigateWithoutStoring(const std::wstring& address) override;
  void GoBack() override;
  void GoForward() override;
  void Stop() override;
  void Refresh() override;
  std::wstring LocationURL() override;
  std::wstring LocationName() override;

 private:
  WebBrowserControl& Engine();
  // The creation that no command asked for: quiet when it fails (the first
  // command reports why), and later when the engine is not ready yet.
  void CreateEngineWhenReady();

  wxPanel* frame_;  // the window the owner places; holds the engine's view
  WebBrowserFactory engine_factory_;
  std::function<bool()> engine_ready_;
  wxTimer ready_check_;
  std::unique_ptr<WebBrowserControl> engine_;
  // Handlers queued for later hold this, not the object, so they do nothing
  // once the control has gone.
  std::shared_ptr<DeferredBrowserControl*> self_;
};

// The factory the program uses: each control creates its engine after the
// main window's first paint.
WebBrowserFactory CreateEngineAfterMainWindowDrawn(WebBrowserFactory engine_factory,
                                                   std::function<bool()> engine_ready = {});
