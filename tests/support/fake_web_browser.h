// A scripted web control: records every call, refuses an empty address as the
// engine does, and lets a test play the engine's reports.
#pragma once

#include <wx/panel.h>

#include <string>
#include <vector>

#include "browser/browserwindow/WebBrowserControl.h"

class FakeWebBrowser : public WebBrowserControl {
 public:
  explicit FakeWebBrowser(wxWindow* parent);

  wxWindow* Window() override { return window_; }
  void Navigate(const std::wstring& address) override;
  void NavigateWithoutStoring(const std::wstring& address) override;
  void GoBack() override { Record("GoBack"); }
  void GoForward() override { Record("GoForward"); }
  void Stop() override { Record("Stop"); }
  void Refresh() override { Record("Refresh"); }
  // Recorded as "SetZoom <percent>".
  void SetZoom(double factor) override;
  void Print() override { Record("Print"); }
  // "Find <step> <text as UTF-8>" (step First, Next or Previous), "FinishFind".
  void Find(const std::wstring& text, FindStep step) override;
  void FinishFind() override { calls.push_back("FinishFind"); }
  std::wstring LocationURL() override;
  std::wstring LocationName() override;

  // Plays a finished download of the given page: download complete, then 0 of 0.
  void FinishDownload(const std::wstring& url, const std::wstring& title);
  // Plays one progress report. Like the engine's, reports arrive from the event
  // loop, so an error in the handler goes to the application handler.
  void Progress(int32_t progress, int32_t progress_max);
  // Plays the start of a new page's load.
  void StartLoad();
  // Plays the engine's count of the matches of the last First search (more:
  // the count stopped there), as it answers each Find.
  void CountMatches(int match_count, bool more = false);
  // The find calls recorded, in order (the other calls left out).
  std::vector<std::string> FindCalls() const;

  // "Navigate <address as UTF-8>", "NavigateWithoutStoring <address>", "GoBack", ...
  std::vector<std::string> calls;
  std::wstring url;
  std::wstring title;
  bool fail_location = false;  // LocationURL/LocationName raise an error
  std::string fail_travel;     // when set, Back/Forward/Stop/Refresh raise it
  // Called inside Navigate before it returns, to observe the caller's state then.
  std::function<void(const std::wstring&)> on_navigate;

 private:
  void Record(const char* call);
  wxPanel* window_;
};
