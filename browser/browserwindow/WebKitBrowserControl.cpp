#include "browser/browserwindow/WebKitBrowserControl.h"

#include <wx/webview.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/shell.h"

#ifdef __WXGTK__
#include <webkit2/webkit2.h>
#endif

std::wstring EngineAddressFor(const std::wstring& typed) {
  const bool blank =
      std::all_of(typed.begin(), typed.end(), [](wchar_t c) { return std::iswspace(c) != 0; });
  if (blank) return {};
  static const std::wstring kSchemesWithoutSlashes[] = {L"about:", L"data:", L"file:", L"mailto:",
                                                        L"javascript:"};
  if (typed.find(L"://") != std::wstring::npos) return typed;
  std::wstring lower = typed;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  for (const auto& scheme : kSchemesWithoutSlashes) {
    if (lower.rfind(scheme, 0) == 0) return typed;
  }
  return L"http://" + typed;
}

namespace {

class WebKitBrowserControl : public WebBrowserControl {
 public:
  explicit WebKitBrowserControl(wxWindow* parent) {
    view_ = wxWebView::New(parent, wxID_ANY, wxWebViewDefaultURLStr, wxDefaultPosition,
                           wxDefaultSize, wxWebViewBackendDefault, wxBORDER_NONE);
    // The engine shows no mail: a "mailto:" address, typed or followed from a
    // page, goes to the desktop's mail program instead of a blank page.
    view_->Bind(wxEVT_WEBVIEW_NAVIGATING, [](wxWebViewEvent& e) {
      if (!e.GetURL().Lower().StartsWith("mailto:")) {
        e.Skip();
        return;
      }
      e.Veto();
      platform::ShellOpenAddress(platform::FromWx(e.GetURL()));
    });
#ifdef __WXGTK__
    auto* native = static_cast<WebKitWebView*>(view_->GetNativeBackend());
    g_signal_connect(native, "notify::estimated-load-progress", G_CALLBACK(OnProgressNotify), this);
    g_signal_connect(native, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(native, "notify::title", G_CALLBACK(OnTitleNotify), this);
    g_signal_connect(native, "context-menu", G_CALLBACK(OnNativeContextMenu), this);
    native_ = native;
#else
    view_->Bind(wxEVT_WEBVIEW_NAVIGATING, [this](wxWebViewEvent& e) {
      e.Skip();
      ReportProgress(0, 100);
    });
    view_->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& e) {
      e.Skip();
      ReportFinished();
    });
    view_->Bind(wxEVT_WEBVIEW_TITLE_CHANGED, [this](wxWebViewEvent& e) {
      e.Skip();
      if (!view_->IsBusy()) ReportTitleChange();
    });
#endif
  }

  ~WebKitBrowserControl() override {
#ifdef __WXGTK__
    if (native_) g_signal_handlers_disconnect_by_data(native_, this);
#endif
  }

  wxWindow* Window() override { return view_; }

  void Navigate(const std::wstring& address) override {
    const std::wstring target = EngineAddressFor(address);
    if (target.empty()) throw platform::Exception(kRefusedAddressText);
    // From the first navigation on, the engine's reports belong to the
    // program; the blank page loaded at creation is never reported.
    active_ = true;
    view_->LoadURL(wxString(target));
  }
  void GoBack() override {
    if (view_->CanGoBack()) view_->GoBack();
  }
  void GoForward() override {
    if (view_->CanGoForward()) view_->GoForward();
  }
  void Stop() override { view_->Stop(); }
  void Refresh() override { view_->Reload(); }
  std::wstring LocationURL() override { return view_->GetCurrentURL().ToStdWstring(); }
  std::wstring LocationName() override { return view_->GetCurrentTitle().ToStdWstring(); }

 private:
  void ReportProgress(int32_t progress, int32_t progress_max) {
    if (!active_ || !OnProgressChange) return;
    platform::RunGuarded([&] { OnProgressChange(progress, progress_max); });
  }
  // A finished download: the program reads the address and title, then the
  // closing report of 0 of 0 turns the caption into "<title> [Done]".
  void ReportFinished() {
    if (!active_) return;
    if (OnDownloadComplete) platform::RunGuarded([&] { OnDownloadComplete(); });
    ReportProgress(0, 0);
  }

  // A title that arrives once the page is shown goes to the caption alone; the
  // download-complete step (which writes the address box the user may be
  // typing in) runs once per finished load.
  void ReportTitleChange() {
    if (active_ && OnTitleChange) platform::RunGuarded(OnTitleChange);
  }

#ifdef __WXGTK__
  // GLib calls these from the main loop; no exception may cross its C frames,
  // so every report goes through RunGuarded.
  static void OnProgressNotify(WebKitWebView* native, GParamSpec*, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    if (!webkit_web_view_is_loading(native)) return;  // the finish reports 0 of 0
    const double fraction = webkit_web_view_get_estimated_load_progress(native);
    control->ReportProgress(static_cast<int32_t>(std::lround(fraction * 100)), 100);
  }
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event == WEBKIT_LOAD_FINISHED) static_cast<WebKitBrowserControl*>(self)->ReportFinished();
  }
  static void OnTitleNotify(WebKitWebView* native, GParamSpec*, gpointer self) {
    if (!webkit_web_view_is_loading(native)) {
      static_cast<WebKitBrowserControl*>(self)->ReportTitleChange();
    }
  }
  static gboolean OnNativeContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                      WebKitHitTestResult*, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    if (!control->OnContextMenu) return FALSE;
    platform::RunGuarded(control->OnContextMenu);
    return TRUE;  // the engine's own menu is not shown
  }
  WebKitWebView* native_ = nullptr;
#endif

  wxWebView* view_ = nullptr;
  bool active_ = false;
};

}  // namespace

std::unique_ptr<WebBrowserControl> CreateWebKitBrowserControl(wxWindow* parent) {
  return std::make_unique<WebKitBrowserControl>(parent);
}
