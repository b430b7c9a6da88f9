// The engine control's decisions that need no engine: what our page says for
// a failed load, where a page may go, and the file name a server gives a
// download.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "browser/browserwindow/AttachmentName.h"
#include "browser/browserwindow/LoadFailure.h"
#include "browser/browserwindow/PageNavigation.h"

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
      {{"soup-http-error-quark", 4, "Could not connect", "127.0.0.1", 8081},
       "Connection refused",
       refused},
      {{"g-io-error-quark", 39, "Connection refused", "127.0.0.1", 8081},
       "Connection refused",
       refused},
      {{"soup-http-error-quark", 2, "Cannot resolve hostname", "no-such-host.invalid", 80},
       "Host not found",
       not_found},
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

TEST(PageNavigationTest, APageNeverPutsADataAddressAtTheTopLevel) {
  const struct {
    const char* uri;
    bool may_open;
  } rows[] = {
      {"http://127.0.0.1/opened.html", true},
      {"data:text/html,<title>x</title>", false},
      {"DATA:text/html,x", false},
      {"", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.uri);
    EXPECT_EQ(PageMayOpenInPlaceOfWindow(row.uri), row.may_open);
  }
}

TEST(AttachmentNameTest, TheServersNameAsSent) {
  const struct {
    const char* header;
    std::string name;
  } rows[] = {
      {"attachment; filename=\"../x.txt\"", "../x.txt"},
      {"attachment; filename=plain.txt", "plain.txt"},
      {"attachment; filename=\"a\\\"b;c.txt\"", "a\"b;c.txt"},
      {"attachment; filename*=UTF-8''%E2%82%AC%20rates.txt; filename=\"fallback.txt\"",
       "\xe2\x82\xac rates.txt"},
      {"attachment; FILENAME*=iso-8859-1'en'%A3.txt", "\xc2\xa3.txt"},
      {"attachment", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.header);
    EXPECT_EQ(FileNameFromContentDisposition(row.header), row.name);
  }
}

TEST(AttachmentNameTest, ANameThatCouldHoldAPathIsKeptFromTheEngine) {
  EXPECT_TRUE(EngineCanReadContentDisposition("attachment; filename=\"x.txt\""));
  EXPECT_TRUE(EngineCanReadContentDisposition("attachment; filename=\"a\\\\b.txt\""));
  EXPECT_FALSE(EngineCanReadContentDisposition("attachment; filename=\"../x.txt\""));
  EXPECT_FALSE(EngineCanReadContentDisposition("attachment; filename*=UTF-8''..%2fx.txt"));
}

}  // namespace
