// What a page from outside can do to the real engine: its process ends, it
// opens windows, it sends a file to save. The browser lives on, shows the
// page in its one window and tells the user what happened.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>
#include <webkit2/webkit2.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/browserwindow/DeferredBrowserControl.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/engine/AuthenticationPrompt.h"
#include "browser/engine/EngineDownloads.h"
#include "browser/engine/EngineFolders.h"
#include "browser/engine/EngineSandbox.h"
#include "browser/engine/WebKitBrowserControl.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"

namespace {

// Downloads go under $HOME: the tests point it at their own folder.
class HomeAt {
 public:
  explicit HomeAt(const std::filesystem::path& folder) {
    if (const char* home = getenv("HOME")) saved_ = home;
    setenv("HOME", folder.c_str(), 1);
  }
  ~HomeAt() { setenv("HOME", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

// The processes this one started, children and theirs.
std::vector<pid_t> DescendantsNamed(const std::string& name) {
  std::map<pid_t, pid_t> parent_of;
  std::map<pid_t, std::string> name_of;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string file = entry.path().filename();
    if (file.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    const pid_t pid = std::stoi(file);
    name_of[pid] = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 2));
    char state;
    pid_t parent = 0;
    rest >> state >> parent;
    parent_of[pid] = parent;
  }
  std::vector<pid_t> found;
  for (const auto& [pid, parent] : parent_of) {
    if (name_of[pid] != name) continue;
    for (pid_t up = parent; up > 1; up = parent_of.count(up) ? parent_of[up] : 0) {
      if (up == getpid()) {
        found.push_back(pid);
        break;
      }
    }
  }
  return found;
}

// An address on 127.0.0.1 where nothing listens: the port was free a moment ago.
std::string RefusingAddress() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
  close(probe);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/page.html";
}

size_t TimesRequested(LoopbackHttpServer& server, const std::string& path) {
  const std::vector<std::string> paths = server.RequestedPaths();
  return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
}

std::string PidNamespaceOf(const std::string& pid) {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/" + pid + "/ns/pid", error).string();
}

class EngineFaultsTest : public ProgramFixture {
 protected:
  EngineFaultsTest() { use_real_engine_ = true; }

  bool CaptionIs(const std::string& caption) { return WaitForCaption(caption, 30000); }
  std::string Address() { return platform::FromWx(AddressBox(windows.main)->GetValue()); }
  std::string Log() {
    return platform::FromWx(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue());
  }
  // Waits until the page shown contains text (the engine's view may still
  // hold the page before).
  bool PageShows(const std::string& text) {
    std::string shown;
    const bool found =
        WaitFor([&] { return (shown = PageText()).find(text) != std::string::npos; }, 10000);
    if (!found) ADD_FAILURE() << "the page shows: " << shown;
    return found;
  }
  WebKitWebView* NativeView() {
    // The program's control holds the engine's view inside a frame of its own.
    WebBrowserControl* control = engine_;
    auto* deferred = dynamic_cast<DeferredBrowserControl*>(control);
    return WEBKIT_WEB_VIEW((deferred ? deferred->EngineWindow() : control->Window())->GetHandle());
  }
  std::string CurrentHistoryItem() {
    WebKitBackForwardListItem* item = webkit_back_forward_list_get_current_item(
        webkit_web_view_get_back_forward_list(NativeView()));
    return item != nullptr ? webkit_back_forward_list_item_get_uri(item) : "";
  }
  // The text of the page shown, as the engine holds it.
  std::string PageText() {
    std::string text;
    bool done = false;
    auto on_text = +[](GObject* evaluated_view, GAsyncResult* result, gpointer data) {
      auto* out = static_cast<std::pair<std::string*, bool*>*>(data);
      if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(
              WEBKIT_WEB_VIEW(evaluated_view), result, nullptr)) {
        gchar* string = jsc_value_to_string(value);
        *out->first = string;
        g_free(string);
        g_object_unref(value);
      }
      *out->second = true;
    };
    std::pair<std::string*, bool*> out{&text, &done};
    webkit_web_view_evaluate_javascript(NativeView(), "document.documentElement.outerHTML", -1,
                                        nullptr, nullptr, nullptr, on_text, &out);
    EXPECT_TRUE(WaitFor([&] { return done; }, 10000));
    return text;
  }
};

// Ended by the engine's owner, or killed from outside as in a crash: each
// time our page and caption say so, and Refresh or Go loads again.
TEST_F(EngineFaultsTest, AnEndedWebProcessIsReportedAndTheNextLoadsWork) {
  LoopbackHttpServer server;
  server.Serve("/one.html", "<html><head><title>One</title></head><body>1</body></html>");
  server.Serve("/two.html", "<html><head><title>Two</title></head><body>2</body></html>");
  const struct {
    const char* way;
    std::function<void()> end;
    std::string caption;
  } kWays[] = {
      {"by the engine", [&] { webkit_web_view_terminate_web_process(NativeView()); },
       "The page's process was ended"},
      {"killed",
       [&] {
         for (const pid_t pid : DescendantsNamed("WebKitWebProces")) kill(pid, SIGKILL);
       },
       "The page's process crashed"},
  };
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.way);
    TypeAndGo(server.Url("/one.html"));
    ASSERT_TRUE(CaptionIs("One [Done]")) << windows.browser->Caption();

    way.end();
    ASSERT_TRUE(CaptionIs(way.caption)) << windows.browser->Caption();
    std::string text;
    EXPECT_TRUE(WaitFor(
        [&] { return (text = PageText()).find(way.caption + ".") != std::string::npos; }, 10000))
        << text;
    EXPECT_NE(
        platform::FromWx(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue())
            .find("Web process ended: " + way.caption),
        std::string::npos);
    EXPECT_EQ(platform::FromWx(AddressBox(windows.main)->GetValue()), server.Url("/one.html"));

    // Refresh loads the page that was shown again, in a new process.
    windows.main->RefreshPage();
    ASSERT_TRUE(CaptionIs("One [Done]")) << windows.browser->Caption();

    way.end();
    ASSERT_TRUE(CaptionIs(way.caption)) << windows.browser->Caption();
    TypeAndGo(server.Url("/two.html"));
    ASSERT_TRUE(CaptionIs("Two [Done]")) << windows.browser->Caption();
    EXPECT_EQ(platform::FromWx(AddressBox(windows.main)->GetValue()), server.Url("/two.html"));
  }
  EXPECT_TRUE(messages_.empty());
}

// A self-signed certificate fails the load, typed or reached by a redirect
// from http, and our page names the problem and the host; nothing on it
// leads past, and the page behind it is never asked for.
TEST_F(EngineFaultsTest, AnUntrustedCertificateShowsOurErrorPage) {
  LoopbackHttpServer secure(LoopbackTransport::SelfSignedTls);
  secure.Serve("/page.html", "<html><head><title>Secret</title></head><body>x</body></html>");
  LoopbackHttpServer plain;
  plain.Serve("/go-secure.html", "<html><head><meta http-equiv=\"refresh\" content=\"0; url=" +
                                     secure.Url("/page.html") + "\"></head><body></body></html>");
  for (const std::string& address : {secure.Url("/page.html"), plain.Url("/go-secure.html")}) {
    SCOPED_TRACE(address);
    const int visited = browser_state.total_pages_visited;
    TypeAndGo(address);
    EXPECT_EQ(browser_state.total_pages_visited, visited + 1);
    ASSERT_TRUE(CaptionIs("Secure connection failed [Done]")) << windows.browser->Caption();
    EXPECT_EQ(platform::FromWx(AddressBox(windows.main)->GetValue()), secure.Url("/page.html"));
    std::string text;
    ASSERT_TRUE(WaitFor(
        [&] {
          text = PageText();
          return !text.empty();
        },
        10000));
    EXPECT_NE(text.find("The certificate of 127.0.0.1 was refused: it is not signed by a trusted "
                        "authority"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Secret"), std::string::npos);
  }
  EXPECT_TRUE(secure.RequestedPaths().empty());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(EngineFaultsTest, WindowOpenShowsThePageInTheBrowserWindow) {
  LoopbackHttpServer server;
  server.Serve("/opener.html",
               "<html><head><title>Opener</title></head><body>"
               "<script>window.open('/opened.html');</script></body></html>");
  server.Serve("/opened.html", "<html><head><title>Opened</title></head><body>x</body></html>");
  TypeAndGo(server.Url("/opener.html"));
  ASSERT_TRUE(CaptionIs("Opened [Done]")) << windows.browser->Caption();
  EXPECT_EQ(platform::FromWx(AddressBox(windows.main)->GetValue()), server.Url("/opened.html"));
}

TEST_F(EngineFaultsTest, ABinaryFileIsSavedInDownloadsWithAMessage) {
  namespace fs = std::filesystem;
  const HomeAt home(fs::current_path());
  fs::create_directories("Downloads");
  std::ofstream("Downloads/data.bin") << "older file of that name";

  LoopbackHttpServer server;
  const std::string body("\x00\x01\x02binary\xff", 10);
  server.Serve("/data.bin", body, "application/octet-stream");
  TypeAndGo(server.Url("/data.bin"));
  ASSERT_TRUE(WaitFor([&] { return !messages_.empty(); }, 30000));

  const fs::path saved = fs::current_path() / "Downloads" / "data (1).bin";
  EXPECT_EQ(messages_.front(), "Saved as " + saved.string());
  std::ifstream in(saved, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), body);
  std::ifstream older("Downloads/data.bin");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older file of that name");
}

// With no Downloads folder to be had (a file of that name), the user is told
// which folder and why, and nothing else is made.
TEST_F(EngineFaultsTest, AFileThatCannotBeSavedIsToldWithTheFolderAndTheReason) {
  namespace fs = std::filesystem;
  const HomeAt home(fs::current_path());
  std::ofstream("Downloads") << "a file where the folder goes";
  LoopbackHttpServer server;
  server.Serve("/data.bin", std::string("\x00\x01binary", 8), "application/octet-stream");
  TypeAndGo(server.Url("/data.bin"));
  ASSERT_TRUE(WaitFor([&] { return !messages_.empty(); }, 30000));
  EXPECT_EQ(messages_,
            std::vector<std::string>{"The file " + (fs::current_path() / "Downloads").string() +
                                     " could not be saved: Not a directory"});
  EXPECT_TRUE(fs::is_regular_file("Downloads"));
}

// A page's frames that each send a file get them saved like the page's own,
// told in one message once the page has loaded, not one box per file.
TEST_F(EngineFaultsTest, FilesThatAPagesFramesSendAreSavedAndToldInOneMessage) {
  namespace fs = std::filesystem;
  const HomeAt home(fs::current_path());
  const fs::path downloads = fs::current_path() / "Downloads";
  LoopbackHttpServer server;
  for (const int frames : {1, 20}) {
    SCOPED_TRACE(std::to_string(frames) + " frames");
    const std::string prefix = "f" + std::to_string(frames) + "-";
    std::string page = "<html><head><title>Frames</title></head><body>";
    for (int i = 0; i < frames; ++i) {
      const std::string name = prefix + std::to_string(i) + ".txt";
      LoopbackResponse file;
      file.body = "file " + name;
      file.headers = {"Content-Type: text/plain",
                      "Content-Disposition: attachment; filename=\"" + name + "\""};
      server.Serve("/" + name, file);
      page += "<iframe src=\"/" + name + "\"></iframe>";
    }
    server.Serve("/" + prefix + "page.html", page + "</body></html>");
    messages_.clear();
    TypeAndGo(server.Url("/" + prefix + "page.html"));
    ASSERT_TRUE(WaitFor([&] { return !messages_.empty(); }, 30000));
    EXPECT_EQ(messages_, std::vector<std::string>{
                             frames == 1 ? "Saved as " + (downloads / (prefix + "0.txt")).string()
                                         : "Saved 20 files in " + downloads.string()});
    for (int i = 0; i < frames; ++i) {
      const std::string name = prefix + std::to_string(i) + ".txt";
      std::ifstream in(downloads / name);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "file " + name);
    }
    EXPECT_TRUE(CaptionIs("Frames [Done]")) << windows.browser->Caption();
  }
}

// A site that asks for a user name and password, whatever it says of itself,
// gets a box that fits the screen with its buttons on it; what is typed there
// goes to the site, and Cancel shows the site's own answer.
TEST_F(EngineFaultsTest, ASitesLoginBoxFitsTheScreenAndSendsWhatIsTyped) {
  std::string realm;
  for (int i = 0; i < 150; ++i) realm += "words of a long realm ";
  realm += std::string(600, 'X');  // and one word longer than any line
  LoopbackResponse locked;
  locked.status = "401 Unauthorized";
  locked.headers = {"Content-Type: text/html", "WWW-Authenticate: Basic realm=\"" + realm + "\""};
  locked.body = "<html><head><title>Locked</title></head><body>no</body></html>";
  LoopbackHttpServer server;
  server.Serve("/locked.html", locked);

  // The box is modal: it is answered from a timer inside its loop.
  struct Seen {
    wxRect box, ok, cancel;
  };
  std::vector<Seen> seen;
  wxTimer answer;
  answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* box = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
      if (window->IsShown() && window->GetLabel() == kAuthenticationTitle)
        box = dynamic_cast<wxDialog*>(window);
    }
    if (box == nullptr) return;
    answer.Stop();
    seen.push_back({box->GetScreenRect(), box->FindWindow(wxID_OK)->GetScreenRect(),
                    box->FindWindow(wxID_CANCEL)->GetScreenRect()});
    wxUIActionSimulator keys;
    if (seen.size() == 1) {
      for (const auto& [field, text] : {std::pair{"User name", "alice"}, {"Password", "pw"}}) {
        auto* box_field = FindControl<wxTextCtrl>(box, field);
        FocusForTyping(box_field);
        keys.Text(text);
        EXPECT_TRUE(WaitFor([&] { return box_field->GetValue() == text; })) << field;
      }
      keys.Char(WXK_RETURN);
    } else {
      keys.Char(WXK_ESCAPE);  // the site refused: no second try
    }
    EXPECT_TRUE(WaitFor([&] { return !box->IsShown(); })) << "the box stays open";
    answer.Start(50);
  });
  answer.Start(50);
  TypeAndGo(server.Url("/locked.html"));
  ASSERT_TRUE(CaptionIs("Locked [Done]")) << windows.browser->Caption();
  answer.Stop();

  ASSERT_EQ(seen.size(), 2u) << "asked, then asked again after the site refused";
  const wxRect screen = wxDisplay(0u).GetClientArea();
  for (const Seen& box : seen) {
    EXPECT_TRUE(screen.Contains(box.box))
        << box.box.x << "," << box.box.y << " " << box.box.width << "x" << box.box.height;
    EXPECT_TRUE(box.box.Contains(box.ok) && box.box.Contains(box.cancel));
  }
  const std::vector<std::string> heads = server.RequestHeads();
  EXPECT_TRUE(std::any_of(heads.begin(), heads.end(), [](const std::string& head) {
    return head.find("\r\nAuthorization: Basic YWxpY2U6cHc=\r\n") != std::string::npos;
  })) << "alice:pw did not reach the site";
  EXPECT_TRUE(messages_.empty());
}

// A load that fails ends in our page saying why, reported like any finished
// load, and the address box keeps the address that failed.
TEST_F(EngineFaultsTest, AFailedLoadShowsOurPageSayingWhyUnderTheAddressThatFailed) {
  LoopbackHttpServer server;
  server.Serve("/one.html", "<html><head><title>One</title></head><body>1</body></html>");
  LoopbackResponse never;
  never.silent = true;
  server.Serve("/never", never);
  const std::string refused = RefusingAddress();
  const std::string refused_port = refused.substr(17, refused.find('/', 17) - 17);
  const auto end_network_process = [&] {
    ASSERT_TRUE(WaitFor([&] { return TimesRequested(server, "/never") > 0; }, 10000));
    for (const pid_t pid : DescendantsNamed("WebKitNetworkPr")) kill(pid, SIGKILL);
  };
  const struct {
    const char* what;
    std::string address;
    std::function<void()> while_loading;
    std::string caption, text;
  } kFailures[] = {
      {"a port of another service", "http://127.0.0.1:6000/", nullptr, "Port blocked [Done]",
       "Port 6000 is blocked: it belongs to another service (X11), so the browser does not "
       "connect to it."},
      {"port 1", "http://127.0.0.1:1/x", nullptr, "Port blocked [Done]",
       "Port 1 is blocked: it belongs to another service (tcpmux)"},
      {"a refused connection", refused, nullptr, "Connection refused [Done]",
       "Nothing on 127.0.0.1 answers on port " + refused_port + " (the connection was refused)"},
      {"the network process ends", server.Url("/never"), end_network_process,
       "Page not loaded [Done]", "The browser's network process ended while the page was loading"},
  };
  for (const auto& failure : kFailures) {
    SCOPED_TRACE(failure.what);
    TypeAndGo(server.Url("/one.html"));
    ASSERT_TRUE(CaptionIs("One [Done]")) << windows.browser->Caption();
    TypeAndGo(failure.address);
    if (failure.while_loading) failure.while_loading();
    ASSERT_TRUE(CaptionIs(failure.caption)) << windows.browser->Caption();
    EXPECT_EQ(Address(), failure.address);
    PageShows(failure.text);
  }

  // A load the user stops is no failure: the page shown stays, as it was.
  TypeAndGo(server.Url("/one.html"));
  ASSERT_TRUE(CaptionIs("One [Done]")) << windows.browser->Caption();
  const size_t asked = TimesRequested(server, "/never");
  TypeAndGo(server.Url("/never"));
  ASSERT_TRUE(WaitFor([&] { return TimesRequested(server, "/never") > asked; }, 10000));
  windows.main->Stop();
  ASSERT_TRUE(CaptionIs("One [Done]")) << windows.browser->Caption();
  EXPECT_EQ(Address(), server.Url("/one.html"));
  PageShows("<body>1</body>");
  EXPECT_TRUE(messages_.empty());
}

// A page whose script never yields, or that sends itself to itself in a loop,
// cannot keep the user's command from taking effect within a few seconds:
// the page's process is ended (and the caption says so) or its navigations
// give way.
TEST_F(EngineFaultsTest, GoBackAndStopTakeEffectWhateverThePagesScriptsDo) {
  LoopbackHttpServer server;
  server.Serve("/start.html", "<html><head><title>Start</title></head><body>s</body></html>");
  server.Serve("/two.html", "<html><head><title>Two</title></head><body>2</body></html>");
  // The synchronous request tells the test the script runs.
  server.Serve("/hang.html",
               "<html><head><title>Hang</title></head><body><script>"
               "const x = new XMLHttpRequest(); x.open('GET', '/hanging', false); x.send();"
               "while (true) {}</script></body></html>");
  server.Serve("/hanging", "");
  server.Serve("/loop.html",
               "<html><head><title>Loop</title></head><body><script>"
               "setInterval(() => { location.href = '/loop.html'; }, 10);</script></body></html>");
  const auto go_two = [&] { TypeAndGo(server.Url("/two.html")); };
  const auto back = [] { windows.main->Back(); };
  const auto stop = [] { windows.main->Stop(); };
  const std::string ended = "The page stopped responding and was ended";
  // What shows the page at work: its script's request, or the loop's
  // requests of the page.
  const struct {
    const char* what;
    const char* page;
    const char* sign;
    size_t sign_count;
    std::function<void()> command;
    std::string caption;
  } kCases[] = {
      {"Go from an endless script", "/hang.html", "/hanging", 1, go_two, "Two [Done]"},
      {"Back from an endless script", "/hang.html", "/hanging", 1, back, "Start [Done]"},
      {"Stop on an endless script", "/hang.html", "/hanging", 1, stop, ended},
      {"Go from a loop of navigations", "/loop.html", "/loop.html", 4, go_two, "Two [Done]"},
      {"Back from a loop of navigations", "/loop.html", "/loop.html", 4, back, "Start [Done]"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TypeAndGo(server.Url("/start.html"));
    ASSERT_TRUE(CaptionIs("Start [Done]")) << windows.browser->Caption();
    const size_t signs_before = TimesRequested(server, c.sign);
    TypeAndGo(server.Url(c.page));
    ASSERT_TRUE(WaitFor(
        [&] { return TimesRequested(server, c.sign) >= signs_before + c.sign_count; }, 10000));
    // The page's process runs the script once the page is committed, but the
    // report of the commit may still be on its way here: Back before it goes
    // back from the page shown before.
    ASSERT_TRUE(WaitFor([&] { return CurrentHistoryItem() == server.Url(c.page); }, 10000))
        << CurrentHistoryItem();

    const auto commanded = std::chrono::steady_clock::now();
    c.command();
    ASSERT_TRUE(WaitForCaption(c.caption, 10000)) << windows.browser->Caption();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - commanded)
                          .count();
    std::cout << "[ command  ] " << c.what << ": " << took << " ms\n";
    EXPECT_LT(took, 5000);
    if (c.caption == ended) {
      EXPECT_NE(Log().find("Web process ended: " + ended), std::string::npos) << Log();
      PageShows(ended + ".");
    }
  }
  // After Stop ended the page, the next Go loads as usual.
  TypeAndGo(server.Url("/two.html"));
  EXPECT_TRUE(CaptionIs("Two [Done]")) << windows.browser->Caption();
  EXPECT_TRUE(messages_.empty());
}

// A server's file name with a path in it ("../x.txt") is saved under its
// plain name in Downloads, like any other; the engine's network process,
// which cannot read such a header, lives on.
TEST_F(EngineFaultsTest, AnAttachmentNamedWithAPathIsSavedUnderItsPlainNameInDownloads) {
  namespace fs = std::filesystem;
  const HomeAt home(fs::current_path());
  LoopbackHttpServer server;
  server.Serve("/page.html", "<html><head><title>Page</title></head><body>p</body></html>");
  TypeAndGo(server.Url("/page.html"));
  ASSERT_TRUE(CaptionIs("Page [Done]")) << windows.browser->Caption();
  const std::vector<pid_t> network_process = DescendantsNamed("WebKitNetworkPr");
  ASSERT_FALSE(network_process.empty());

  const struct {
    std::string disposition, saved_as;
  } kNames[] = {
      {"attachment; filename=\"../x.txt\"", "x.txt"},
      {"attachment; filename=\"dir/sub/y.txt\"", "y.txt"},
      {"attachment; filename*=UTF-8''..%2F..%2Fz.txt", "z.txt"},
      {"attachment; filename=\"plain.txt\"", "plain.txt"},
  };
  for (const auto& name : kNames) {
    SCOPED_TRACE(name.disposition);
    LoopbackResponse file;
    file.headers = {"Content-Type: text/plain", "Content-Disposition: " + name.disposition};
    file.body = "contents of " + name.saved_as;
    server.Serve("/file", file);
    messages_.clear();
    TypeAndGo(server.Url("/file"));
    ASSERT_TRUE(WaitFor([&] { return !messages_.empty(); }, 30000));
    const fs::path saved = fs::current_path() / "Downloads" / name.saved_as;
    EXPECT_EQ(messages_, std::vector<std::string>{"Saved as " + saved.string()});
    std::ifstream in(saved);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), file.body);
  }
  for (const char* outside : {"x.txt", "y.txt", "z.txt", "../x.txt", "../z.txt", "dir"}) {
    EXPECT_FALSE(fs::exists(fs::current_path() / outside)) << outside;
  }
  EXPECT_EQ(DescendantsNamed("WebKitNetworkPr"), network_process);
  TypeAndGo(server.Url("/page.html"));
  EXPECT_TRUE(CaptionIs("Page [Done]")) << windows.browser->Caption();
}

// A page may not put a data: address at the top level, whether a script sets
// it or a link aims it at a new window; the user may type one.
TEST_F(EngineFaultsTest, APageCannotShowADataAddressAtTheTopLevelButTheUserCan) {
  LoopbackHttpServer server;
  const std::string smuggled = "data:text/html,<title>Smuggled</title>x";
  const auto page = [&](const std::string& attributes) {
    return "<html><head><title>Links</title></head><body style=\"margin:0\">"
           "<a " +
           attributes +
           " style=\"display:block;height:100vh\" "
           "onclick=\"document.title = 'Clicked'\">click</a></body></html>";
  };
  server.Serve("/new-window.html", page("target=\"_blank\" href=\"" + smuggled + "\""));
  server.Serve("/script.html", page("href=\"#\" onmouseup=\"setTimeout(() => location.href = '" +
                                    smuggled + "', 0)\""));
  for (const char* path : {"/new-window.html", "/script.html"}) {
    SCOPED_TRACE(path);
    TypeAndGo(server.Url(path));
    ASSERT_TRUE(CaptionIs("Links [Done]")) << windows.browser->Caption();
    ClickControl(engine_->Window());
    ASSERT_TRUE(CaptionIs("Clicked [Done]")) << windows.browser->Caption();
    EXPECT_FALSE(WaitForCaption("Smuggled [Done]", 2000));
    EXPECT_EQ(Address().substr(0, server.Url(path).size()), server.Url(path));
  }
  TypeAndGo(smuggled);
  EXPECT_TRUE(CaptionIs("Smuggled [Done]")) << windows.browser->Caption();
  EXPECT_EQ(Address(), smuggled);
}

// The server names the file; only a plain name in the Downloads folder comes of it.
// The name is taken by making the file: each download of one name gets a
// file of its own, and the server's name never leaves the folder.
TEST(DownloadPathTest, EachDownloadTakesAFileOfItsOwnInTheDownloadsFolder) {
  namespace fs = std::filesystem;
  const TempFolder folder_for_home("downloads");
  const HomeAt home(fs::current_path());
  const fs::path folder = DownloadFolder();
  EXPECT_TRUE(DownloadPathFor("a.txt").empty()) << "no folder, no file";
  ASSERT_TRUE(fs::create_directory(folder));
  const struct {
    std::string name, taken;
  } rows[] = {
      {"a.txt", "a.txt"},      {"a.txt", "a (1).txt"},
      {"a.txt", "a (2).txt"},  {"../../etc/passwd", "passwd"},
      {"/tmp/x.bin", "x.bin"}, {"..", "download"},
      {".", "download (1)"},   {"", "download (2)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path path = DownloadPathFor(row.name);
    EXPECT_EQ(path, folder / row.taken);
    EXPECT_TRUE(fs::is_regular_file(path)) << "the name is taken by its file";
  }
}

// What keeps the sandbox from a machine is named, and the probe's own
// failure is told from a missing program.
TEST(SandboxProblemTest, NamesWhatIsMissingOrRefused) {
  const struct {
    std::string bubblewrap, dbus_proxy, expected_start;
  } kCases[] = {
      {"/nonexistent/bwrap", "/bin/true", "bubblewrap (/nonexistent/bwrap) is missing"},
      {"/bin/true", "/nonexistent/proxy", "the D-Bus proxy (/nonexistent/proxy) is missing"},
      {"/bin/false", "/bin/true", "bubblewrap cannot make a sandbox here"},
      {"/bin/true", "/bin/true", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bubblewrap + " " + c.dbus_proxy);
    const std::string problem = SandboxProblem(c.bubblewrap, c.dbus_proxy);
    EXPECT_EQ(problem.substr(0, c.expected_start.size()), c.expected_start);
    EXPECT_EQ(problem.empty(), c.expected_start.empty()) << problem;
  }
}

// Where the machine allows it, pages run in a process that sees none of the
// user's other processes; where it does not, the development log says why.
TEST_F(EngineFaultsTest, PagesRunInTheSandboxOrTheLogSaysWhyNot) {
  LoopbackHttpServer server;
  server.Serve("/page.html", "<html><head><title>Page</title></head><body>x</body></html>");
  TypeAndGo(server.Url("/page.html"));
  ASSERT_TRUE(CaptionIs("Page [Done]")) << windows.browser->Caption();
  const std::string log =
      platform::FromWx(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue());
  const std::string problem = EngineSandboxProblem();
  std::cout << "[ sandbox  ] " << (problem.empty() ? "on" : "off: " + problem) << "\n";
  if (!problem.empty()) {
    EXPECT_NE(log.find("Web pages run without the engine's sandbox: " + problem), std::string::npos)
        << log;
    return;
  }
  EXPECT_EQ(log.find("sandbox"), std::string::npos) << log;
  const std::vector<pid_t> web_processes = DescendantsNamed("WebKitWebProces");
  ASSERT_FALSE(web_processes.empty());
  for (const pid_t pid : web_processes) {
    EXPECT_NE(PidNamespaceOf(std::to_string(pid)), PidNamespaceOf("self")) << pid;
  }
}

// Run as root, the engine's sandbox leaves a page's process root's rights, so
// pages are not confined: the development log says so at every start, a
// message once for the installation. Run as anyone else, neither.
TEST_F(EngineFaultsTest, RunAsRootTheLogSaysPagesAreNotConfined) {
  const bool as_root = geteuid() == 0;
  const std::string log_line =
      "Web pages are not confined: the program runs as root, and a page's process keeps root's "
      "rights";
  LoopbackHttpServer server;
  server.Serve("/page.html", "<html><head><title>Page</title></head><body>x</body></html>");
  TypeAndGo(server.Url("/page.html"));
  ASSERT_TRUE(CaptionIs("Page [Done]")) << windows.browser->Caption();
  EXPECT_EQ(Log().find(log_line) != std::string::npos, as_root) << Log();
  EXPECT_TRUE(messages_.empty()) << "the notice is the start's, before any window";
}

}  // namespace
