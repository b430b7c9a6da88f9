/*
 * Stands in for a browser control in tests: commands from the code under test become text lines in
 * one shared list, and the test plays the engine's side by calling the reporting methods. Those
 * run the handlers through RunGuarded and skip a handler that is not set. The page address and
 * title are plain fields, read back by the location getters unless a failure is switched on.
 */
#include "support/fake_web_browser.h"

#include <wx/string.h>

#include "platform/application.h"
#include "platform/errors.h"

FakeWebBrowser::FakeWebBrowser(wxWindow* parent) : window_(new wxPanel(parent)) {}

void FakeWebBrowser::Navigate(const std::wstring& address) {
  // Runs before the empty check and before recording, so the observer also sees refused addresses,
  // and calls does not yet hold this navigation.
  if (on_navigate) on_navigate(address);
  if (address.empty()) throw platform::Exception(kRefusedAddressText);
  calls.push_back("Navigate " + wxString(address).ToStdString(wxConvUTF8));
}

void FakeWebBrowser::NavigateWithoutStoring(const std::wstring& address) {
  if (on_navigate) on_navigate(address);
  if (address.empty()) throw platform::Exception(kRefusedAddressText);
  calls.push_back("NavigateWithoutStoring " + wxString(address).ToStdString(wxConvUTF8));
}

std::wstring FakeWebBrowser::LocationURL() {
  if (fail_location) throw platform::Exception("location unavailable");
  return url;
}

std::wstring FakeWebBrowser::LocationName() {
  if (fail_location) throw platform::Exception("location unavailable");
  return title;
}

void FakeWebBrowser::FinishDownload(const std::wstring& new_url, const std::wstring& new_title) {
  // The page is set before the report, so a handler that asks for the location gets the new one.
  url = new_url;
  title = new_title;
  if (OnDownloadComplete) platform::RunGuarded([this] { OnDownloadComplete(); });
  Progress(0, 0);
}

void FakeWebBrowser::Progress(int32_t progress, int32_t progress_max) {
  if (OnProgressChange) {
    platform::RunGuarded([&] { OnProgressChange(progress, progress_max); });
  }
}

void FakeWebBrowser::Find(const std::wstring& text, FindStep step) {
  const char* name = step == FindStep::First  ? "First"
                     : step == FindStep::Next ? "Next"
                                              : "Previous";
  calls.push_back(std::string("Find ") + name + " " + wxString(text).ToStdString(wxConvUTF8));
}

void FakeWebBrowser::StartLoad() {
  if (OnLoadStarted) platform::RunGuarded([this] { OnLoadStarted(); });
}

void FakeWebBrowser::CountMatches(int match_count, bool more) {
  if (OnFindMatches) platform::RunGuarded([&] { OnFindMatches(match_count, more); });
}

std::vector<std::string> FakeWebBrowser::FindCalls() const {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    // "FinishFind" begins with "Fini", so this prefix leaves it out.
    if (call.starts_with("Find")) found.push_back(call);
  }
  return found;
}

void FakeWebBrowser::Record(const char* call) {
  // A call that raises is not recorded.
  if (!fail_travel.empty()) throw platform::Exception(fail_travel);
  calls.push_back(call);
}

void FakeWebBrowser::SetZoom(double factor) {
  // The cast truncates, so the half rounds to the nearest percent: 1.15 * 100 is just under 115 in
  // binary and would otherwise give 114.
  calls.push_back("SetZoom " + std::to_string(static_cast<int>(factor * 100 + 0.5)));
}
