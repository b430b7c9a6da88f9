#include "browser/engine/WebKitBrowserControl.h"

#include <webkit2/webkit2.h>
#include <wx/nativewin.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "browser/engine/AuthenticationPrompt.h"
#include "browser/engine/CommandWatch.h"
#include "browser/engine/DownloadPermission.h"
#include "browser/engine/EngineAddress.h"
#include "browser/engine/EngineContext.h"
#include "browser/engine/EngineDownloads.h"
#include "browser/engine/EnginePrint.h"
#include "browser/engine/LoadFailure.h"
#include "browser/engine/PageFind.h"
#include "browser/engine/PageNavigation.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/shell.h"

namespace {

// What both engines share: the reports reach the owner only from the first
// navigation on (the blank page loaded at creation is never reported), each
// through RunGuarded, as the engines call from their own event dispatch.
class EngineControl : public WebBrowserControl {
 protected:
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
  // Checks the typed address and makes the engine's reports the owner's.
  std::wstring StartNavigation(const std::wstring& address) {
    const std::wstring target = EngineAddressFor(address);
    if (target.empty()) throw platform::Exception(kRefusedAddressText);
    active_ = true;
    return target;
  }

  bool active_ = false;
};

std::string Utf8(const gchar* text) { return text != nullptr ? text : ""; }
std::wstring Wide(const gchar* utf8) { return wxString::FromUTF8(Utf8(utf8)).ToStdWstring(); }

// A page's window.open shows its page in the one browser window instead of
// being dropped without a word. The engine's own path for windows a script
// opens is never taken (WebKitGTK 2.50 ends the program on a window opened
// without features), so the page's window.open is replaced before any of its
// scripts run; a link aimed at a new window reaches the "create" handler.
constexpr char kWindowOpenScript[] =
    "window.open = function (address) {"
    "  if (address !== undefined && String(address) !== '')"
    "    window.top.location.href = new URL(String(address), document.baseURI).href;"
    "  return window.top;"
    "};";

// Where a failed or refused load is shown: its address and our page.
struct ReplacementPage {
  std::string uri;
  OwnPageText page;
};

// Said in the caption and the log when the control ends a page's process so
// that the user's command can take effect.
constexpr char kHungPageText[] = "The page stopped responding and was ended";
constexpr char kOverridingPageText[] = "The page kept the browser from leaving it and was ended";

class WebKitBrowserControl : public EngineControl {
 public:
  explicit WebKitBrowserControl(wxWindow* parent) {
    native_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(EngineContext()));
    // The control keeps a reference of its own: the window destroys the widget
    // with itself, and the control may outlive that by a moment.
    g_object_ref_sink(native_);
    window_ = new wxNativeWindow(parent, wxID_ANY, GTK_WIDGET(native_));

    WebKitUserScript* script =
        webkit_user_script_new(kWindowOpenScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(native_),
                                           script);
    webkit_user_script_unref(script);

    g_signal_connect(native_, "notify::estimated-load-progress", G_CALLBACK(OnProgressNotify),
                     this);
    g_signal_connect(native_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(native_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(native_, "notify::title", G_CALLBACK(OnTitleNotify), this);
    g_signal_connect(native_, "context-menu", G_CALLBACK(OnNativeContextMenu), this);
    g_signal_connect(native_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(native_, "create", G_CALLBACK(OnCreateWindow), this);
    g_signal_connect(native_, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
    g_signal_connect(native_, "load-failed-with-tls-errors", G_CALLBACK(OnTlsErrors), this);
    g_signal_connect(native_, "authenticate", G_CALLBACK(OnAuthenticate), this);
    g_signal_connect(native_, "scroll-event", G_CALLBACK(OnScroll), this);
    print_.emplace(native_, [this] {
      return ProposePrintFile ? ProposePrintFile() : std::filesystem::path();
    });
    find_.emplace(native_,
                  [this](int match_count, bool more) { ReportFindMatches(match_count, more); });
    webkit_web_view_load_uri(native_, "about:blank");
  }

  ~WebKitBrowserControl() override {
    if (downloads_question_due_) DownloadsAsking(false);
    find_.reset();
    print_.reset();
    watch_.Done();
    g_signal_handlers_disconnect_by_data(native_, this);
    g_object_unref(native_);
  }

  wxWindow* Window() override { return window_; }

  void Navigate(const std::wstring& address) override {
    const std::string uri = wxString(StartNavigation(address)).utf8_str().data();
    process_ended_ = false;
    RunUserCommand([this, uri](bool) {
      webkit_web_view_load_uri(native_, uri.c_str());
      navigation_.Expect(Utf8(webkit_web_view_get_uri(native_)));
    });
  }
  // The engine's network cache keeps no answer to a request that asks it not
  // to (Cache-Control: no-store), and a request the view reloads keeps the
  // header; the engine keeps no other store of addresses on disk.
  void NavigateWithoutStoring(const std::wstring& address) override {
    const std::string uri = wxString(StartNavigation(address)).utf8_str().data();
    process_ended_ = false;
    RunUserCommand([this, uri](bool) {
      WebKitURIRequest* request = webkit_uri_request_new(AsciiAddress(uri).c_str());
      if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request)) {
        soup_message_headers_replace(headers, "Cache-Control", "no-store");
      }
      webkit_web_view_load_request(native_, request);
      g_object_unref(request);
      navigation_.Expect(Utf8(webkit_web_view_get_uri(native_)));
    });
  }
  void GoBack() override {
    TravelTo(
        webkit_back_forward_list_get_back_item(webkit_web_view_get_back_forward_list(native_)));
  }
  void GoForward() override {
    TravelTo(
        webkit_back_forward_list_get_forward_item(webkit_web_view_get_back_forward_list(native_)));
  }
  void Stop() override {
    ++command_serial_;
    last_command_ = nullptr;  // a page that does not answer is ended, and our page says so
    navigation_.End();
    webkit_web_view_stop_loading(native_);
    if (page_running_) watch_.Start(native_, true);
  }
  void Refresh() override {
    // After the page's process ended the view holds our own page: the page
    // that was shown loads again, in a new process.
    if (process_ended_) {
      process_ended_ = false;
      const std::string address = ended_address_;
      RunUserCommand([this, address](bool) {
        webkit_web_view_load_uri(native_, address.c_str());
        navigation_.Expect(Utf8(webkit_web_view_get_uri(native_)));
      });
      return;
    }
    // The address is taken now: a process that the control ends takes the
    // view's address with it.
    const std::string address = Utf8(webkit_web_view_get_uri(native_));
    RunUserCommand([this, address](bool in_new_process) {
      navigation_.Expect(address);
      // A new process reloads the page from the engine's cache, however old
      // the copy, unless the history it goes by is a restored session: then
      // the server is asked again, and the page keeps its place in the history.
      if (in_new_process) {
        WebKitWebViewSessionState* session = webkit_web_view_get_session_state(native_);
        webkit_web_view_restore_session_state(native_, session);
        webkit_web_view_session_state_unref(session);
      }
      webkit_web_view_reload(native_);
    });
  }
  void SetZoom(double factor) override { webkit_web_view_set_zoom_level(native_, factor); }
  void Print() override { print_->RunDialog(); }
  void Find(const std::wstring& text, FindStep step) override {
    switch (step) {
      case FindStep::First:
        find_->Search(wxString(text).utf8_str().data());
        return;
      case FindStep::Next:
        find_->Next();
        return;
      case FindStep::Previous:
        find_->Previous();
        return;
    }
  }
  void FinishFind() override { find_->Finish(); }
  std::wstring LocationURL() override {
    // Our page for an ended process stands for the page that was shown.
    return Wide(process_ended_ ? ended_address_.c_str() : webkit_web_view_get_uri(native_));
  }
  std::wstring LocationName() override { return Wide(webkit_web_view_get_title(native_)); }

 private:
  // Reports come from the owner's pages only: not from the blank page loaded
  // at creation (a first Go may come before it is done) and not from our page
  // for an ended process.
  bool OwnersPageShown() const { return !process_ended_ && !start_page_loading_; }

  // Go, Back, Forward and Refresh take effect whatever the page's scripts do.
  // While the command's navigation is under way the page's own are not
  // followed (PageNavigation.h), yet a script that asks for one still makes
  // the engine drop the command's navigation before its load begins, or
  // cancel the load once it has. A command whose load has not begun within a
  // second (CommandWatch.h), or is cancelled by the page, ends the page's
  // process and runs again in a new one (told so by its argument).
  void RunUserCommand(std::function<void(bool in_new_process)> command) {
    ++command_serial_;
    navigation_.End();
    command(false);
    last_command_ = std::move(command);
    // A process still starting runs no page that could stand in the way.
    if (page_running_) watch_.Start(native_, false);
  }
  void TravelTo(WebKitBackForwardListItem* item) {
    if (item == nullptr) return;
    process_ended_ = false;
    std::shared_ptr<WebKitBackForwardListItem> held(
        WEBKIT_BACK_FORWARD_LIST_ITEM(g_object_ref(item)), g_object_unref);
    RunUserCommand([this, held](bool) {
      navigation_.Expect(Utf8(webkit_back_forward_list_item_get_uri(held.get())));
      webkit_web_view_go_to_back_forward_list_item(native_, held.get());
    });
  }
  // The user's navigation took effect, or ended in a way that needs no
  // watching: an address for the desktop, a move within the page, a failure.
  void UserNavigationSettled() {
    watch_.Done();
    navigation_.End();
  }
  // Ends the page's process, saying why, and carries out the last command
  // again (none after Stop: our page for the ended process is shown then).
  // Not from inside the engine's reports: it runs after them.
  void EndPageProcessLater(const char* why) {
    const int serial = command_serial_;
    window_->CallAfter([this, serial, why] {
      if (serial == command_serial_) EndPageProcess(why);  // else a newer command stands
    });
  }
  void EndPageProcess(const char* why) {
    std::function<void(bool in_new_process)> retry = std::move(last_command_);
    last_command_ = nullptr;
    ending_reason_ = why;
    ending_retries_command_ = static_cast<bool>(retry);
    webkit_web_view_terminate_web_process(native_);
    if (retry) retry(true);
  }

  // GLib calls these from the main loop; no exception may cross its C frames,
  // so every report goes through RunGuarded.
  static void OnProgressNotify(WebKitWebView* native, GParamSpec*, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    if (!webkit_web_view_is_loading(native) || !control->OwnersPageShown()) return;
    const double fraction = webkit_web_view_get_estimated_load_progress(native);
    control->ReportProgress(static_cast<int32_t>(std::lround(fraction * 100)), 100);
  }
  static void OnLoadChanged(WebKitWebView* native, WebKitLoadEvent event, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    switch (event) {
      case WEBKIT_LOAD_STARTED:
        DownloadsPageLoading(true);
        control->loading_uri_ = Utf8(webkit_web_view_get_uri(native));
        // The page's process reports in order: after the command's navigation
        // was let through, the load that begins is the command's (the view may
        // still give the former address for it). The process may have begun
        // it while waiting on a page's synchronous request, and then run into
        // a script that never yields: the watch goes on until the process
        // answers, and a process that does not is ended and the command run
        // again (a slow server ends nothing).
        if (control->navigation_.StartLoad()) control->watch_.Start(native, true);
        control->ReportLoadStarted();
        return;
      case WEBKIT_LOAD_REDIRECTED:
        control->loading_uri_ = Utf8(webkit_web_view_get_uri(native));
        // The user's load goes on at the address the server sent it to.
        control->navigation_.Redirect(control->loading_uri_);
        return;
      case WEBKIT_LOAD_COMMITTED:
        control->PageCommitted();
        return;
      case WEBKIT_LOAD_FINISHED:
        control->LoadFinished();
        DownloadsPageLoading(false);
        return;
    }
  }
  void PageCommitted() {
    const bool process_was_starting = !page_running_;
    page_running_ = true;
    const std::string shown = Utf8(webkit_web_view_get_uri(native_));
    const std::string host = HostAndPort(shown).first;
    downloads_.NewPage(host.empty() ? shown : host);
    clicked_addresses_.clear();
    // The user's navigation has replaced the page (once it was let through,
    // the commit is its); from now on the new page's own navigations are its
    // own business.
    navigation_.Commit();
    // A command given while the process was still starting went unwatched;
    // the owner's page it commits now may run a script in its way.
    if (process_was_starting && navigation_.stage() == UserNavigation::Stage::kExpected &&
        OwnersPageShown()) {
      watch_.Start(native_, false);
    }
    // The engine shows an empty page in place of an address on a port it
    // never connects to, and reports nothing else.
    const int port = HostAndPort(loading_uri_).second;
    if (shown == "about:blank" && IsWebAddress(loading_uri_) && IsBlockedPort(port)) {
      replacement_ = ReplacementPage{loading_uri_, BlockedPortPage(port)};
      navigation_.End();
    }
  }
  void LoadFinished() {
    // A load that failed finishes before our page for it is shown; only the
    // finished load of our page is reported, under the address that failed.
    if (replacement_) {
      const ReplacementPage shown = *replacement_;
      replacement_.reset();
      webkit_web_view_load_alternate_html(native_,
                                          OwnPageHtml(shown.page.heading, shown.page.text).c_str(),
                                          shown.uri.c_str(), nullptr);
      return;
    }
    // The first load to finish is the blank page's (the view loads one page
    // at a time), unless a Go replaced it before it began.
    if (start_page_loading_) {
      start_page_loading_ = false;
      const std::string uri = Utf8(webkit_web_view_get_uri(native_));
      if (uri.empty() || uri == "about:blank") return;
    }
    if (OwnersPageShown()) ReportFinished();
  }
  // Our page says why a load failed (as the engine's plain text would not);
  // a load the user stopped or a newer one replaced says nothing.
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError* error,
                               gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    const std::string uri = Utf8(failing_uri);
    // While the user's navigation is under way, the loads of the page it
    // replaces fail without a word.
    if (control->navigation_.target() && !control->navigation_.Targets(uri)) return TRUE;
    // Stop and a newer command end the user's navigation first: only the
    // page's script can have cancelled or interrupted it once it began,
    // unless the browser saves its file instead of showing it.
    const bool cancelled =
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        (g_error_matches(error, WEBKIT_POLICY_ERROR,
                         WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) &&
         !control->navigation_.saved_as_file());
    if (cancelled) {
      // Before it began, the cancelled load is one the command replaced.
      if (control->navigation_.loading()) control->EndPageProcessLater(kOverridingPageText);
      return FALSE;
    }
    control->UserNavigationSettled();
    const auto [host, port] = HostAndPort(uri);
    const std::optional<OwnPageText> page = LoadFailurePage(
        {g_quark_to_string(error->domain), error->code, Utf8(error->message), host, port});
    if (!page) return FALSE;
    control->replacement_ = ReplacementPage{uri, *page};
    return TRUE;
  }
  static void OnTitleNotify(WebKitWebView* native, GParamSpec*, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    if (!webkit_web_view_is_loading(native) && control->OwnersPageShown()) {
      control->ReportTitleChange();
    }
  }
  // Ctrl+wheel zooms: the owner is told, the page does not scroll.
  static gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    if ((event->state & GDK_CONTROL_MASK) == 0 || !control->OnZoomWheel) return FALSE;
    int steps = 0;
    if (event->direction == GDK_SCROLL_UP) steps = 1;
    if (event->direction == GDK_SCROLL_DOWN) steps = -1;
    if (event->direction == GDK_SCROLL_SMOOTH && event->delta_y != 0) {
      steps = event->delta_y < 0 ? 1 : -1;
    }
    if (steps != 0) platform::RunGuarded([&] { control->OnZoomWheel(steps); });
    return TRUE;
  }
  static gboolean OnNativeContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                      WebKitHitTestResult*, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    if (!control->OnContextMenu) return FALSE;
    platform::RunGuarded(control->OnContextMenu);
    return TRUE;  // the engine's own menu is not shown
  }

  static gboolean OnDecidePolicy(WebKitWebView* native, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      return control->DecideNavigationAction(decision);
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      return control->DecideResponse(native, decision);
    }
    return FALSE;
  }
  // The page's navigations give way to the user's (PageNavigation.h); the
  // engine shows no mail: a "mailto:" address, typed or followed from a page,
  // goes to the desktop's mail program instead of a blank page.
  gboolean DecideNavigationAction(WebKitPolicyDecision* decision) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const NavigationRequest request{
        Utf8(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action))),
        webkit_navigation_action_is_user_gesture(action) != FALSE,
        webkit_navigation_action_is_redirect(action) != FALSE};
    const bool users = navigation_.Targets(request.uri);
    switch (DecideNavigation(request, navigation_.target())) {
      case NavigationVerdict::kIgnore:
        webkit_policy_decision_ignore(decision);
        return TRUE;
      case NavigationVerdict::kHandToDesktop:
        webkit_policy_decision_ignore(decision);
        if (users) UserNavigationSettled();
        platform::RunGuarded(
            [&] { platform::ShellOpenAddress(platform::Utf8ToAnsi(request.uri)); });
        return TRUE;
      case NavigationVerdict::kFollow:
        break;
    }
    if (users) {
      navigation_.Follow();
      // A move within the page shown replaces no page.
      const WebKitNavigationType type = webkit_navigation_action_get_navigation_type(action);
      if (type != WEBKIT_NAVIGATION_TYPE_RELOAD && type != WEBKIT_NAVIGATION_TYPE_BACK_FORWARD &&
          IsMoveWithinPage(Utf8(webkit_web_view_get_uri(native_)), request.uri)) {
        UserNavigationSettled();
      }
    } else if (request.user_gesture) {
      UserNavigationSettled();  // the user's click in the page is the user's latest word
    }
    // What the user clicked for, in any frame: its file is saved unasked. The
    // engine marks a server's redirect of a click as the click's.
    if (request.user_gesture) clicked_addresses_.insert(request.uri);
    return FALSE;
  }
  // Files the engine does not show (attachments, types it cannot display)
  // are saved in the Downloads folder, and the user is told where, or why not;
  // those a page sends by itself are saved with the user's leave
  // (DownloadPermission.h).
  gboolean DecideResponse(WebKitWebView* native, WebKitPolicyDecision* decision) {
    auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(response_decision);
    const std::string uri = Utf8(webkit_uri_response_get_uri(response));
    const bool main_frame =
        webkit_response_policy_decision_is_main_frame_main_resource(response_decision) != FALSE;
    // The user's command, or a click: its response comes once.
    const bool asked_for = clicked_addresses_.erase(uri) > 0 ||
                           (main_frame && navigation_.loading() && navigation_.Targets(uri));
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    const char* disposition =
        headers != nullptr ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
    const bool attachment =
        disposition != nullptr && g_ascii_strncasecmp(disposition, "attachment", 10) == 0;
    if (!attachment && webkit_response_policy_decision_is_mime_type_supported(response_decision)) {
      return FALSE;
    }
    webkit_policy_decision_ignore(decision);
    // A frame's file is saved as the page's own is. The page's own load ends
    // here, interrupted by the browser, not by the page.
    if (main_frame) navigation_.SaveAsFile();
    switch (downloads_.Decide(uri, asked_for)) {
      case DownloadPermission::Verdict::kSave:
        SaveInDownloads(native, uri.c_str());
        break;
      case DownloadPermission::Verdict::kWait:
        AskAboutDownloadsLater();
        break;
      case DownloadPermission::Verdict::kRefuse:
        break;
    }
    return TRUE;
  }
  // The question is put once the engine's report has returned; what ends
  // meanwhile is told after the answer, and files that come while it is open
  // wait for it.
  void AskAboutDownloadsLater() {
    if (downloads_question_due_) return;
    downloads_question_due_ = true;
    DownloadsAsking(true);
    window_->CallAfter([this] {
      while (const std::optional<std::string> host = downloads_.OpenQuestion()) {
        const bool allow = platform::Ask(
            platform::Utf8ToAnsi(*host + " wants to download several files."), "Allow", "Deny");
        for (const std::string& uri : downloads_.Answer(allow)) {
          SaveInDownloads(native_, uri.c_str());
        }
      }
      downloads_question_due_ = false;
      DownloadsAsking(false);
    });
  }
  // A link aimed at a new window: its page is shown here, once the engine has
  // finished asking, unless a page could not open it at the top level itself.
  static GtkWidget* OnCreateWindow(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    const NavigationRequest request{
        Utf8(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action))),
        webkit_navigation_action_is_user_gesture(action) != FALSE, false};
    if (!PageMayOpenInPlaceOfWindow(request, control->navigation_.target())) return nullptr;
    const std::wstring address = Wide(request.uri.c_str());
    control->window_->CallAfter(
        [control, address] { platform::RunGuarded([&] { control->Navigate(address); }); });
    return nullptr;
  }

  static void OnWebProcessTerminated(WebKitWebView* native,
                                     WebKitWebProcessTerminationReason reason, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    control->page_running_ = false;
    DownloadsPageLoading(false);  // the page's load ends with its process
    control->UserNavigationSettled();
    control->replacement_.reset();
    std::string text = WebProcessEndedText(reason);
    if (control->ending_reason_ != nullptr) {
      text = control->ending_reason_;
      control->ending_reason_ = nullptr;
      // The command runs again in a new process; its page replaces this one.
      if (control->ending_retries_command_) {
        control->ReportWebProcessEnded(text);
        return;
      }
    }
    if (!control->process_ended_) control->ended_address_ = Utf8(webkit_web_view_get_uri(native));
    control->process_ended_ = true;
    control->start_page_loading_ = false;
    // Our page loads like any other, so the next load replaces it the usual
    // way; none of its reports reach the owner.
    gchar* page = g_uri_escape_string(OwnPageHtml("The page's process ended", text + ".").c_str(),
                                      nullptr, FALSE);
    webkit_web_view_load_uri(native, (std::string("data:text/html;charset=utf-8,") + page).c_str());
    g_free(page);
    control->ReportWebProcessEnded(text);
  }
  // Told for every page that replaces the one shown, our own pages too.
  void ReportLoadStarted() {
    if (active_ && OnLoadStarted) platform::RunGuarded(OnLoadStarted);
  }
  void ReportFindMatches(int match_count, bool more) {
    if (OnFindMatches) platform::RunGuarded([&] { OnFindMatches(match_count, more); });
  }
  void ReportWebProcessEnded(const std::string& text) {
    if (active_ && OnWebProcessEnded) platform::RunGuarded([&] { OnWebProcessEnded(text); });
  }

  // A certificate that fails is final: the load stops with our page naming
  // the problem and the host, and nothing on it lets the user past. The page
  // is reported like that of any other Go, under the address that failed.
  static gboolean OnTlsErrors(WebKitWebView*, gchar* failing_uri, GTlsCertificate*,
                              GTlsCertificateFlags errors, gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    std::string host = HostAndPort(Utf8(failing_uri)).first;
    if (host.empty()) host = Utf8(failing_uri);
    const std::string text = "The certificate of " + host +
                             " was refused: " + CertificateProblemText(errors) +
                             ". The page was not loaded.";
    control->UserNavigationSettled();
    control->replacement_ =
        ReplacementPage{Utf8(failing_uri), OwnPageText{"Secure connection failed", text}};
    return TRUE;
  }

  // A site that asks for a user name and password: the load waits on the
  // user now, not on the page (AuthenticationPrompt.h).
  static gboolean OnAuthenticate(WebKitWebView*, WebKitAuthenticationRequest* request,
                                 gpointer self) {
    auto* control = static_cast<WebKitBrowserControl*>(self);
    if (!AnswerAuthentication(control->window_, request)) return FALSE;
    control->watch_.Done();
    return TRUE;
  }

  WebKitWebView* native_ = nullptr;
  wxNativeWindow* window_ = nullptr;
  std::optional<EnginePrint> print_;
  std::optional<PageFind> find_;
  // Set until the blank page loaded at creation has finished loading.
  bool start_page_loading_ = true;
  // Set while our page for an ended process is shown, until the next load.
  bool process_ended_ = false;
  std::string ended_address_;
  // The navigation the user asked for (PageNavigation.h).
  UserNavigation navigation_;
  // The address the view is loading, and our page for a load that failed,
  // shown once the engine has finished with the failed load.
  std::string loading_uri_;
  std::optional<ReplacementPage> replacement_;
  // Whether the page's process shows a page (and so may run its scripts).
  bool page_running_ = false;
  // Which files of the page shown are saved unasked: the addresses the user
  // clicked for, until their responses come, and the rest's permission, with
  // whether a question about them is due.
  std::set<std::string> clicked_addresses_;
  DownloadPermission downloads_;
  bool downloads_question_due_ = false;
  CommandWatch watch_{[this](bool process_answers) {
    EndPageProcess(process_answers ? kOverridingPageText : kHungPageText);
  }};
  // The last command, to carry out again (none after Stop), and which one it is.
  std::function<void(bool in_new_process)> last_command_;
  int command_serial_ = 0;
  // Why the control is ending the page's process, and whether a command then
  // runs again in the new one.
  const char* ending_reason_ = nullptr;
  bool ending_retries_command_ = false;
};

}  // namespace

std::unique_ptr<WebBrowserControl> CreateWebKitBrowserControl(wxWindow* parent) {
  return std::make_unique<WebKitBrowserControl>(parent);
}
