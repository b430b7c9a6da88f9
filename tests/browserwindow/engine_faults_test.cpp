// What a page from outside can do to the real engine: its process ends, it
// opens windows, its scripts fight the user's commands. The browser lives on,
// shows the page in its one window and tells the user what happened.
#include <thread>

#include "engine_fixture.h"

namespace {

using namespace engine_test;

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
TEST_F(EngineFaultsTest, GoBackStopAndRefreshTakeEffectWhateverThePagesScriptsDo) {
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
  const auto back = [this] { windows.main->Back(); };
  const auto stop = [this] { windows.main->Stop(); };
  const auto refresh = [this] { windows.main->RefreshPage(); };
  // Go given when the page, loaded again in a new process, has started its
  // script there, before the report of its commit reaches the window thread:
  // once the engine has let the page's answer in, no event is handled until
  // the script runs.
  const auto refresh_then_go = [&] {
    bool answer_let_in = false;
    const gulong watching = g_signal_connect(
        NativeView(), "decide-policy",
        G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType type,
                       gpointer let_in) -> gboolean {
          if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) *static_cast<bool*>(let_in) = true;
          return FALSE;
        }),
        &answer_let_in);
    const size_t scripts = TimesRequested(server, "/hanging");
    refresh();
    const bool let_in = WaitFor([&] { return answer_let_in; }, 10000);
    g_signal_handler_disconnect(NativeView(), watching);
    ASSERT_TRUE(let_in);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (TimesRequested(server, "/hanging") == scripts &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GT(TimesRequested(server, "/hanging"), scripts);
    go_two();
  };
  const std::string ended = "The page stopped responding and was ended";
  // What shows the page at work: its script's request, or the loop's
  // requests of the page. The command has taken effect once the caption
  // reads caption, or, for a page loaded again (no caption), once the server
  // is asked for it again (not the engine's cache), the page keeping its
  // one place in the history.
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
      {"Refresh of an endless script", "/hang.html", "/hanging", 1, refresh, ""},
      {"Go as an endless script starts again in a new process", "/hang.html", "/hanging", 1,
       refresh_then_go, "Two [Done]"},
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

    const size_t asked_at_command = TimesRequested(server, c.page);
    const unsigned history_length = HistoryLength();
    const auto commanded = std::chrono::steady_clock::now();
    c.command();
    if (c.caption.empty()) {
      ASSERT_TRUE(WaitFor([&] { return TimesRequested(server, c.page) > asked_at_command; }, 10000))
          << windows.browser->Caption();
      EXPECT_TRUE(WaitFor([&] { return CurrentHistoryItem() == server.Url(c.page); }, 10000));
      EXPECT_EQ(HistoryLength(), history_length);
    } else {
      ASSERT_TRUE(WaitForCaption(c.caption, 10000)) << windows.browser->Caption();
    }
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

// What keeps the sandbox from a machine is named, and the probe's own
// failure is told from a missing program. The probe, which runs beside the
// window thread, hands bubblewrap none of the program's environment.
TEST(SandboxProblemTest, NamesWhatIsMissingOrRefused) {
  const TempFolder folder("sandbox-probe");
  const std::string refuses_an_environment = (folder.Path() / "bwrap").string();
  std::ofstream(refuses_an_environment)
      << "#!/bin/sh\ntest \"$(/usr/bin/wc -c < /proc/$$/environ)\" -eq 0\n";
  std::filesystem::permissions(refuses_an_environment, std::filesystem::perms::owner_all);
  const struct {
    std::string bubblewrap, dbus_proxy, expected_start;
  } kCases[] = {
      {"/nonexistent/bwrap", "/bin/true", "bubblewrap (/nonexistent/bwrap) is missing"},
      {"/bin/true", "/nonexistent/proxy", "the D-Bus proxy (/nonexistent/proxy) is missing"},
      {"/bin/false", "/bin/true", "bubblewrap cannot make a sandbox here"},
      {"/bin/true", "/bin/true", ""},
      {refuses_an_environment, "/bin/true", ""},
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
// pages are not confined: the development log says so at every start (the
// message comes before any window: ProcessTest). Run as anyone else, neither.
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
