#include "browser/browserwindow/WebKitBrowserControl.h"

#include <wx/webview.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <string>

#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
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
    ApplyEngineSettings(native);
    ConnectFaultHandlers(native);
    ConnectDownloadHandler(native);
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
    process_ended_ = false;
    view_->LoadURL(wxString(target));
  }
  void GoBack() override {
    if (view_->CanGoBack()) view_->GoBack();
  }
  void GoForward() override {
    if (view_->CanGoForward()) view_->GoForward();
  }
  void Stop() override { view_->Stop(); }
  void Refresh() override {
    // After the page's process ended the view holds our own page: load the
    // page that was shown again, in a new process.
    if (process_ended_) {
      process_ended_ = false;
      active_ = true;
      view_->LoadURL(wxString::FromUTF8(ended_address_));
      return;
    }
    view_->Reload();
  }
  std::wstring LocationURL() override { return view_->GetCurrentURL().ToStdWstring(); }
  std::wstring LocationName() override { return view_->GetCurrentTitle().ToStdWstring(); }

 private:
  void ReportProgress(int32_t progress, int32_t progress_max) {
    if (!active_ || !OnProgressChange || OwnPageShown()) return;
    platform::RunGuarded([&] { OnProgressChange(progress, progress_max); });
  }
  // A finished download: the program reads the address and title, then the
  // closing report of 0 of 0 turns the caption into "<title> [Done]".
  void ReportFinished() {
    if (!active_ || OwnPageShown()) return;
    if (OnDownloadComplete) platform::RunGuarded([&] { OnDownloadComplete(); });
    ReportProgress(0, 0);
  }

  // A title that arrives once the page is shown goes to the caption alone; the
  // download-complete step (which writes the address box the user may be
  // typing in) runs once per finished load.
  void ReportTitleChange() {
    if (active_ && OnTitleChange && !OwnPageShown()) platform::RunGuarded(OnTitleChange);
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
  // A page's window.open shows its page here, in the one browser window,
  // click or no click, instead of being dropped without a word. The engine's
  // own path for script windows is not taken (WebKitGTK 2.50 aborts the
  // program on a window opened without features), so the page's window.open
  // is replaced before any of its scripts run.
  void ApplyEngineSettings(WebKitWebView* native) {
    WebKitUserScript* script = webkit_user_script_new(
        "window.open = function (address) {"
        "  if (address !== undefined && String(address) !== '')"
        "    window.top.location.href = new URL(String(address), document.baseURI).href;"
        "  return window.top;"
        "};",
        WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
        nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(native),
                                           script);
    webkit_user_script_unref(script);
    // The toolkit's own handler for new windows is replaced: ours shows the
    // page here, after the engine has finished asking.
    g_signal_handlers_disconnect_matched(native, G_SIGNAL_MATCH_ID,
                                         g_signal_lookup("create", WEBKIT_TYPE_WEB_VIEW), 0,
                                         nullptr, nullptr, nullptr);
    g_signal_connect(native, "create", G_CALLBACK(OnCreateWindow), this);
  }

  static GtkWidget* OnCreateWindow(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    if (uri == nullptr || *uri == '\0') return nullptr;  // a blank window shows nothing
    const std::wstring address = wxString::FromUTF8(uri).ToStdWstring();
    control->view_->CallAfter(
        [control, address] { platform::RunGuarded([&] { control->Navigate(address); }); });
    return nullptr;
  }

  void ConnectFaultHandlers(WebKitWebView* native) {
    g_signal_connect(native, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
    g_signal_connect(native, "load-failed-with-tls-errors", G_CALLBACK(OnTlsErrors), this);
  }

  static void OnWebProcessTerminated(WebKitWebView* native,
                                     WebKitWebProcessTerminationReason reason, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    const std::string text = WebProcessEndedText(reason);
    const char* uri = webkit_web_view_get_uri(native);
    if (!control->process_ended_) control->ended_address_ = uri != nullptr ? uri : "";
    control->process_ended_ = true;
    webkit_web_view_load_html(native, OwnPageHtml("The page's process ended", text + ".").c_str(),
                              kEndedPageAddress);
    if (control->OnWebProcessEnded) {
      platform::RunGuarded([&] { control->OnWebProcessEnded(text); });
    }
  }

  // A certificate that fails is final: the load stops with our page naming
  // the problem and the host, and nothing on it lets the user past.
  static gboolean OnTlsErrors(WebKitWebView*, gchar* failing_uri, GTlsCertificate*,
                              GTlsCertificateFlags errors, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    std::string host = failing_uri;
    if (GUri* uri = g_uri_parse(failing_uri, G_URI_FLAGS_NONE, nullptr)) {
      if (g_uri_get_host(uri) != nullptr) host = g_uri_get_host(uri);
      g_uri_unref(uri);
    }
    // Reported like the page of any other Go: the address that failed, with
    // our page's title.
    webkit_web_view_load_alternate_html(
        control->native_,
        OwnPageHtml("Secure connection failed", "The certificate of " + host + " was refused: " +
                                                    CertificateProblemText(errors) +
                                                    ". The page was not loaded.")
            .c_str(),
        failing_uri, nullptr);
    return TRUE;
  }

  // Files the engine does not show (attachments, binary types) are saved in
  // the Downloads folder, and the user is told where, or why not.
  void ConnectDownloadHandler(WebKitWebView* native) {
    g_signal_connect(native, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  }
  static gboolean OnDecidePolicy(WebKitWebView* native, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(response_decision);
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    const char* disposition =
        headers != nullptr ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
    const bool attachment =
        disposition != nullptr && g_ascii_strncasecmp(disposition, "attachment", 10) == 0;
    if (!attachment && webkit_response_policy_decision_is_mime_type_supported(response_decision))
      return FALSE;
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response_decision)) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    WebKitDownload* download =
        webkit_web_view_download_uri(native, webkit_uri_response_get_uri(response));
    g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
    g_signal_connect(download, "failed", G_CALLBACK(OnDownloadFailed), nullptr);
    g_signal_connect(download, "finished", G_CALLBACK(OnDownloadFinished), nullptr);
    g_signal_connect(download, "finished", G_CALLBACK(g_object_unref), nullptr);
    return TRUE;
  }
  static gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested_name, gpointer) {
    const std::filesystem::path path = DownloadPathFor(suggested_name);
    g_object_set_data_full(G_OBJECT(download), "kelvorant-path", g_strdup(path.c_str()), g_free);
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    webkit_download_set_destination(download, uri);
    g_free(uri);
    return TRUE;
  }
  static void OnDownloadFailed(WebKitDownload* download, GError* error, gpointer) {
    g_object_set_data(G_OBJECT(download), "kelvorant-failed", download);
    const char* path =
        static_cast<const char*>(g_object_get_data(G_OBJECT(download), "kelvorant-path"));
    const std::string text =
        std::string("The file ") + (path ? path : "") + " could not be saved: " + error->message;
    platform::RunGuarded([&] { platform::ShowMessage(platform::Utf8ToAnsi(text)); });
  }
  static void OnDownloadFinished(WebKitDownload* download, gpointer) {
    if (g_object_get_data(G_OBJECT(download), "kelvorant-failed") != nullptr) return;
    const char* path =
        static_cast<const char*>(g_object_get_data(G_OBJECT(download), "kelvorant-path"));
    const std::string text = std::string("Saved as ") + (path ? path : "");
    platform::RunGuarded([&] { platform::ShowMessage(platform::Utf8ToAnsi(text)); });
  }
  WebKitWebView* native_ = nullptr;
  // The page of an ended process carries this address, so none of its
  // reports reach the owner, however late they come.
  static constexpr const char* kEndedPageAddress = "about:page-process-ended";
  bool ShowingEndedPage() const {
    const char* uri = webkit_web_view_get_uri(native_);
    return uri != nullptr && std::string(uri) == kEndedPageAddress;
  }
  bool process_ended_ = false;
  std::string ended_address_;
#endif

  bool OwnPageShown() const {
#ifdef __WXGTK__
    return ShowingEndedPage();
#else
    return false;
#endif
  }
  wxWebView* view_ = nullptr;
  bool active_ = false;
};

}  // namespace

std::unique_ptr<WebBrowserControl> CreateWebKitBrowserControl(wxWindow* parent) {
  return std::make_unique<WebKitBrowserControl>(parent);
}

std::string WebProcessEndedText(int webkit_termination_reason) {
  switch (webkit_termination_reason) {
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "The page used too much memory and was stopped";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "The page's process was ended";
    default:
      return "The page's process crashed";
  }
}

std::string OwnPageHtml(const std::string& heading, const std::string& text) {
  gchar* escaped_heading = g_markup_escape_text(heading.c_str(), -1);
  gchar* escaped_text = g_markup_escape_text(text.c_str(), -1);
  std::string html = std::string("<html><head><meta charset=\"utf-8\"><title>") + escaped_heading +
                     "</title></head><body><h1>" + escaped_heading + "</h1><p>" + escaped_text +
                     "</p></body></html>";
  g_free(escaped_heading);
  g_free(escaped_text);
  return html;
}

std::string CertificateProblemText(unsigned tls_error_flags) {
  static const struct {
    unsigned flag;
    const char* text;
  } kProblems[] = {
      {G_TLS_CERTIFICATE_UNKNOWN_CA, "it is not signed by a trusted authority"},
      {G_TLS_CERTIFICATE_BAD_IDENTITY, "it is made out to another host"},
      {G_TLS_CERTIFICATE_NOT_ACTIVATED, "it is not valid yet"},
      {G_TLS_CERTIFICATE_EXPIRED, "it has expired"},
      {G_TLS_CERTIFICATE_REVOKED, "it has been revoked"},
      {G_TLS_CERTIFICATE_INSECURE, "its algorithm is insecure"},
  };
  std::string text;
  for (const auto& problem : kProblems) {
    if ((tls_error_flags & problem.flag) == 0) continue;
    if (!text.empty()) text += ", ";
    text += problem.text;
  }
  return text.empty() ? "it could not be checked" : text;
}

std::filesystem::path DownloadFolder() {
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : g_get_home_dir()) / "Downloads";
}

std::filesystem::path DownloadPathFor(const std::string& suggested_name) {
  // The name comes from the server: only its last component counts, and an
  // existing file is never replaced.
  gchar* base = g_path_get_basename(suggested_name.empty() ? "download" : suggested_name.c_str());
  std::string name = base;
  g_free(base);
  if (name == "." || name == ".." || name == "/" || name.empty()) name = "download";
  const std::filesystem::path folder = DownloadFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path path = folder / name;
  for (int n = 1; std::filesystem::exists(path, ec); ++n) {
    path = folder / (std::filesystem::path(name).stem().string() + " (" + std::to_string(n) + ")" +
                     std::filesystem::path(name).extension().string());
  }
  return path;
}
