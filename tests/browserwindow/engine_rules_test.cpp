// The engine control's decisions that need no engine: what our page says for
// a failed load and which navigations a page may make while the user's is
// under way.
#include <gtest/gtest.h>

#include <optional>
#include <string>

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

}  // namespace
