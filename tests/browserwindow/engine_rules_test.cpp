// The engine control's decisions that need no engine: what our page says for
// a failed load, which navigations a page may make while the user's is under
// way, how the user's navigation follows the engine's reports, and which of
// the files a page sends are saved without asking.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browser/engine/DownloadPermission.h"
#include "browser/engine/EngineAddress.h"
#include "browser/engine/LoadFailure.h"
#include "browser/engine/PageNavigation.h"

namespace {

TEST(LoadFailurePageTest, NamesTheProblemOrSaysNothingForALoadThatWasStopped) {
  const std::string refused =
      "Nothing on 127.0.0.1 answers on port 8081 (the connection was refused), so the page was "
      "not loaded.";
  const std::string not_found =
      "No host named no-such-host.invalid could be found, so the page was not loaded.";
  const struct {
    LoadError error;
    std::optional<std::string> heading, text;
  } rows[] = {
      {{"WebKitNetworkError", 302, "Load request cancelled", "127.0.0.1", 80}, {}, {}},
      {{"WebKitPolicyError", 102, "Frame load interrupted", "127.0.0.1", 80}, {}, {}},
      {{"WebKitPolicyError", 103, "Not allowed", "127.0.0.1", 6000},
       "Port blocked",
       "Port 6000 is blocked: it belongs to another service (X11), so the browser does not "
       "connect to it."},
      {{"g-io-error-quark", 39, "Connection refused", "127.0.0.1", 8081},
       "Connection refused",
       refused},
      {{"g-resolver-error-quark", 0, "Not found", "no-such-host.invalid", 443},
       "Host not found",
       not_found},
      {{"WebKitErrorDomain", 300, "WebKit encountered an internal error", "127.0.0.1", 80},
       "Page not loaded",
       "The browser's network process ended while the page was loading. Refresh loads it "
       "again."},
      {{"soup-http-error-quark", 7, "Connection terminated unexpectedly.", "example.org", 443},
       "Page not loaded",
       "The page on example.org could not be loaded: Connection terminated unexpectedly."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.error.domain + " " + std::to_string(row.error.code));
    const std::optional<OwnPageText> page = LoadFailurePage(row.error);
    ASSERT_EQ(page.has_value(), row.heading.has_value());
    if (!page) continue;
    EXPECT_EQ(page->heading, *row.heading);
    EXPECT_EQ(page->text, *row.text);
  }
}

TEST(LoadFailurePageTest, ABlockedPortNamesItsServiceWhereKnown) {
  EXPECT_TRUE(IsBlockedPort(6000));
  EXPECT_TRUE(IsBlockedPort(10080));
  EXPECT_FALSE(IsBlockedPort(8080));
  EXPECT_FALSE(IsBlockedPort(80));
  EXPECT_EQ(BlockedPortPage(25).text,
            "Port 25 is blocked: it belongs to another service (SMTP mail), so the browser does "
            "not connect to it.");
  EXPECT_EQ(BlockedPortPage(8080).text,
            "Port 8080 is blocked: it belongs to another service, so the browser does not "
            "connect to it.");
}

TEST(PageNavigationTest, ThePagesOwnNavigationsGiveWayToTheUsers) {
  const std::optional<std::string> none;
  const std::optional<std::string> users = "http://127.0.0.1/two.html";
  const struct {
    const char* what;
    NavigationRequest request;
    std::optional<std::string> user_target;
    NavigationVerdict verdict;
  } rows[] = {
      {"a page's navigation, nothing else under way",
       {"http://127.0.0.1/loop.html"},
       none,
       NavigationVerdict::kFollow},
      {"the user's own", {"http://127.0.0.1/two.html"}, users, NavigationVerdict::kFollow},
      {"a page's script meanwhile",
       {"http://127.0.0.1/loop.html"},
       users,
       NavigationVerdict::kIgnore},
      {"a click of the user's meanwhile",
       {"http://127.0.0.1/link.html", true},
       users,
       NavigationVerdict::kFollow},
      {"the server's redirect meanwhile",
       {"http://127.0.0.1/moved.html", false, true},
       users,
       NavigationVerdict::kFollow},
      {"mail", {"MAILTO:someone@example.org"}, none, NavigationVerdict::kHandToDesktop},
      {"a page's mail meanwhile",
       {"mailto:someone@example.org"},
       users,
       NavigationVerdict::kIgnore},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(DecideNavigation(row.request, row.user_target), row.verdict);
  }
}

TEST(PageNavigationTest, APageNeverPutsADataAddressAtTheTopLevel) {
  const std::optional<std::string> none;
  const std::optional<std::string> users = "http://127.0.0.1/two.html";
  const struct {
    NavigationRequest request;
    std::optional<std::string> user_target;
    bool may_open;
  } rows[] = {
      {{"http://127.0.0.1/opened.html"}, none, true},
      {{"data:text/html,<title>x</title>"}, none, false},
      {{"DATA:text/html,x", true}, none, false},
      {{""}, none, false},
      {{"http://127.0.0.1/opened.html"}, users, false},
      {{"http://127.0.0.1/opened.html", true}, users, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.request.uri);
    EXPECT_EQ(PageMayOpenInPlaceOfWindow(row.request, row.user_target), row.may_open);
  }
}

TEST(PageNavigationTest, AMoveToAnAnchorStaysWithinThePage) {
  EXPECT_TRUE(IsMoveWithinPage("http://a.example/p", "http://a.example/p#part"));
  EXPECT_TRUE(IsMoveWithinPage("http://a.example/p#one", "http://a.example/p#two"));
  EXPECT_FALSE(IsMoveWithinPage("http://a.example/p", "http://a.example/q#part"));
  EXPECT_FALSE(IsMoveWithinPage("http://a.example/p#one", "http://a.example/p"));
}

// The user's navigation through the engine's reports, as a table of event
// sequences: what it targets, how far it has come, and whether its load went
// to Downloads.
TEST(UserNavigationTest, FollowsTheEnginesReportsInOrder) {
  using Stage = UserNavigation::Stage;
  const std::string a = "http://127.0.0.1/a", b = "http://127.0.0.1/b";
  const std::function<void(UserNavigation&)> expect_a = [&](UserNavigation&n) { n.Expect(a); },
                                             follow = [](UserNavigation&n) { n.Follow(); },
                                             start = [](UserNavigation&n) { n.StartLoad(); },
                                             commit = [](UserNavigation&n) { n.Commit(); },
                                             save = [](UserNavigation&n) { n.SaveAsFile(); },
                                             end = [](UserNavigation&n) { n.End(); },
                                             redirect_b = [&](UserNavigation&n) { n.Redirect(b); };
  const struct {
    const char* what;
    std::vector<std::function<void(UserNavigation&)>> events;
    Stage stage;
    std::optional<std::string> target;
    bool saved_as_file;
  } rows[] = {
      {"nothing asked", {}, Stage::kNone, std::nullopt, false},
      {"a page's load before any command",
       {follow, start, commit},
       Stage::kNone,
       std::nullopt,
       false},
      {"a command", {expect_a}, Stage::kExpected, a, false},
      {"a load that begins before the engine let the command go",
       {expect_a, start},
       Stage::kExpected,
       a,
       false},
      {"a commit before the engine let it go is the old page's",
       {expect_a, commit},
       Stage::kExpected,
       a,
       false},
      {"let go", {expect_a, follow}, Stage::kFollowed, a, false},
      {"its load begins", {expect_a, follow, start}, Stage::kLoading, a, false},
      {"a redirect before the load is ignored",
       {expect_a, follow, redirect_b},
       Stage::kFollowed,
       a,
       false},
      {"the server redirects the load",
       {expect_a, follow, start, redirect_b},
       Stage::kLoading,
       b,
       false},
      {"its page commits", {expect_a, follow, start, commit}, Stage::kNone, std::nullopt, false},
      {"saved as a file", {expect_a, follow, start, save}, Stage::kLoading, a, true},
      {"saved before its load is not the user's",
       {expect_a, follow, save},
       Stage::kFollowed,
       a,
       false},
      {"a new command starts afresh",
       {expect_a, follow, start, save, expect_a},
       Stage::kExpected,
       a,
       false},
      {"ended", {expect_a, follow, start, end}, Stage::kNone, std::nullopt, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    UserNavigation navigation;
    for (const auto& event : row.events) event(navigation);
    EXPECT_EQ(navigation.stage(), row.stage);
    EXPECT_EQ(navigation.target(), row.target);
    EXPECT_EQ(navigation.saved_as_file(), row.saved_as_file);
  }
  UserNavigation navigation;
  EXPECT_FALSE(navigation.StartLoad()) << "no command, no load of the user's";
  navigation.Expect(a);
  navigation.Follow();
  EXPECT_TRUE(navigation.StartLoad());
  EXPECT_TRUE(navigation.Targets(a));
  EXPECT_FALSE(navigation.Targets(b));
}

// The files a page sends, as scripts of what happens ("page" a new page of a
// host, "file" one the page sends by itself, "click" one the user asked for,
// "ask" the question put, "allow" or "deny" its answer) and what comes of each.
TEST(DownloadPermissionTest, APageSavesOneFileByItselfAndAsksOnceForMore) {
  const struct {
    const char* what;
    std::vector<std::string> script;
    std::vector<std::string> outcomes;
  } rows[] = {
      {"the first is saved, the rest wait for one question; allowed, all are saved",
       {"page a", "file 1", "file 2", "ask", "file 3", "ask", "allow", "file 4", "ask"},
       {"", "save", "wait", "ask a", "wait", "no question", "save 2 3", "save", "no question"}},
      {"denied, none of the rest is",
       {"page a", "file 1", "file 2", "ask", "deny", "file 3", "click 4"},
       {"", "save", "wait", "ask a", "save none", "refuse", "save"}},
      {"the files the user asks for are saved and not counted",
       {"page a", "click 1", "click 2", "file 3", "click 4", "file 5"},
       {"", "save", "save", "save", "save", "wait"}},
      {"a new page asks again",
       {"page a", "file 1", "file 2", "ask", "deny", "page b", "file 3", "file 4", "ask"},
       {"", "save", "wait", "ask a", "save none", "", "save", "wait", "ask b"}},
      {"the files of a page replaced while its question is open wait for its answer",
       {"page a", "file 1", "file 2", "ask", "page b", "file 3", "file 4", "ask", "allow", "ask",
        "deny", "file 5"},
       {"", "save", "wait", "ask a", "", "save", "wait", "no question", "save 2", "ask b",
        "save none", "refuse"}},
      {"no question without a file waiting",
       {"page a", "ask", "allow"},
       {"", "no question", "save none"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    DownloadPermission permission;
    std::vector<std::string> outcomes;
    for (const std::string& step : row.script) {
      const std::string verb = step.substr(0, step.find(' '));
      const std::string argument = step.substr(std::min(step.size(), verb.size() + 1));
      std::string outcome;
      if (verb == "page") permission.NewPage(argument);
      if (verb == "file" || verb == "click") {
        const DownloadPermission::Verdict verdict = permission.Decide(argument, verb == "click");
        outcome = verdict == DownloadPermission::Verdict::kSave   ? "save"
                  : verdict == DownloadPermission::Verdict::kWait ? "wait"
                                                                  : "refuse";
      }
      if (verb == "ask") {
        const std::optional<std::string> host = permission.OpenQuestion();
        outcome = host ? "ask " + *host : "no question";
      }
      if (verb == "allow" || verb == "deny") {
        outcome = "save";
        for (const std::string& file : permission.Answer(verb == "allow")) outcome += " " + file;
        if (outcome == "save") outcome += " none";
      }
      outcomes.push_back(outcome);
    }
    EXPECT_EQ(outcomes, row.outcomes);
  }
}

// What the engine is handed for an address typed or made from text: what a
// URI cannot hold as it is (bytes beyond ASCII, spaces) percent-encoded, a
// host beyond ASCII in its IDNA form, delimiters and escapes as written.
TEST(AsciiAddressTest, WhatAUriCannotHoldIsEncodedAndAHostTakesItsIdnaForm) {
  const struct {
    const char* utf8;
    const char* ascii;
  } rows[] = {
      {"http://127.0.0.1/plain?x=1&y=a+b#top", "http://127.0.0.1/plain?x=1&y=a+b#top"},
      {"http://127.0.0.1/h%C3%A9?q=%20", "http://127.0.0.1/h%C3%A9?q=%20"},
      {"http://127.0.0.1/h\xc3\xa9?q=\xc3\xbc#\xc3\x9f",
       "http://127.0.0.1/h%C3%A9?q=%C3%BC#%C3%9F"},
      {"http://b\xc3\xbc"
       "cher.example/x",
       "http://xn--bcher-kva.example/x"},
      {"http://user:p\xc3\xa9@127.0.0.1:8080/", "http://user:p%C3%A9@127.0.0.1:8080/"},
      {"http://[::1]:8080/\xc3\xa9", "http://[::1]:8080/%C3%A9"},
      {"http://127.0.0.1/send?user=bob;pass=h\xc3\xa9mlig ord",
       "http://127.0.0.1/send?user=bob;pass=h%C3%A9mlig%20ord"},
      {"about:blank", "about:blank"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.utf8);
    EXPECT_EQ(AsciiAddress(row.utf8), row.ascii);
  }
}

}  // namespace
