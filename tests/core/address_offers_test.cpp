// The offers of the address boxes: which history entries, in which order;
// and the parts of an address they read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/core/AddressOffers.h"
#include "browser/core/Secrets.h"

namespace {

using Addresses = std::vector<std::string>;

TEST(AddressOffersTest, HostPrefixesFirstThenTheRestEachMostRecentFirst) {
  const struct {
    const char* case_name;
    const char* typed;
    Addresses history;  // oldest first
    Addresses offers;
  } rows[] = {
      {"the host's start beats a more recent entry holding the text elsewhere",
       "exa",
       {"http://example.org/", "http://www.example.org/", "http://a.test/?q=example"},
       {"http://example.org/", "http://a.test/?q=example", "http://www.example.org/"}},
      {"within each group the most recent first",
       "exa",
       {"http://example.org/1", "http://b.test/exa", "http://example.net/", "http://c.test/exa"},
       {"http://example.net/", "http://example.org/1", "http://c.test/exa", "http://b.test/exa"}},
      {"letter case aside, in the text and in the entries, accented letters too",
       "EXA\xc5",
       {"http://a.test/", "HTTP://Exa\xe5mple.ORG/", "http://exa\xc5.test/"},
       {"http://exa\xc5.test/", "HTTP://Exa\xe5mple.ORG/"}},
      {"the address after its scheme: a path typed after the host",
       "example.org/pa",
       {"http://example.org/path", "http://x.test/?example.org/page"},
       {"http://example.org/path", "http://x.test/?example.org/page"}},
      {"the whole address with its scheme, as typed after the box's http://",
       "http://ex",
       {"http://example.org/", "https://ex.test/", "ftp://a.test/http://ex"},
       {"http://example.org/", "ftp://a.test/http://ex"}},
      {"the host before a port",
       "exa",
       {"http://example.org:8080/", "http://z.test/exa"},
       {"http://example.org:8080/", "http://z.test/exa"}},
      {"an entry with a user name and password is matched and offered without them",
       "127",
       {"http://127.0.0.1/", "ftp://bob:s3cret@127.0.0.2/", "http://carol:pw123@127.0.0.1/"},
       {"http://127.0.0.1/", "ftp://127.0.0.2/"}},
      {"a user name alone is no text to find", "car", {"http://carol:pw123@127.0.0.1/"}, {}},
      {"nor is the password", "pw1", {"https://carol:pw123@a.test/"}, {}},
      {"an address held several times is offered once, where its latest stands",
       "test",
       {"http://a.test/", "http://b.test/", "http://a.test/", "http://c.test/", "http://b.test/"},
       {"http://b.test/", "http://c.test/", "http://a.test/"}},
      {"empty entries and the mask of a password are never offered",
       "test",
       {"", "http://d.test/user=u;pass=********;action=a;", "http://a.test/", ""},
       {"http://a.test/"}},
      {"nothing typed offers nothing", "", {"http://a.test/"}, {}},
      {"text found nowhere offers nothing", "zzz", {"http://a.test/", ""}, {}},
      {"a text longer than the entries", "http://a.test/longer", {"http://a.test/"}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.case_name);
    EXPECT_EQ(AddressOffers(row.typed, row.history), row.offers);
  }
}

// Eight at most, host prefixes first even when the others are more recent,
// and the others fill what the host prefixes leave.
TEST(AddressOffersTest, AtMostEightWithTheHostPrefixesKeptFirst) {
  Addresses history;
  for (int i = 0; i < 6; ++i) history.push_back("http://exa" + std::to_string(i) + ".test/");
  for (int i = 0; i < 20; ++i) history.push_back("http://o.test/exa" + std::to_string(i));
  const Addresses offers = AddressOffers("exa", history);
  const Addresses expected = {"http://exa5.test/",   "http://exa4.test/",  "http://exa3.test/",
                              "http://exa2.test/",   "http://exa1.test/",  "http://exa0.test/",
                              "http://o.test/exa19", "http://o.test/exa18"};
  EXPECT_EQ(offers, expected);

  for (int i = 6; i < 30; ++i) history.push_back("http://exa" + std::to_string(i) + ".test/");
  const Addresses only_hosts = AddressOffers("exa", history);
  ASSERT_EQ(only_hosts.size(), kMaxAddressOffers);
  EXPECT_EQ(only_hosts.front(), "http://exa29.test/");
  EXPECT_EQ(only_hosts.back(), "http://exa22.test/");
}

TEST(AddressOffersTest, AnAddressHoldingAKnownPasswordIsNeverOffered) {
  RegisterSecret(";pass=", "hunter2");
  const Addresses history = {"http://d.test/user=u;pass=hunter2;action=a;",
                             "http://d.test/user=u;pass=hunter2;action=a;", "http://d.test/inbox"};
  EXPECT_EQ(AddressOffers("d.test", history), Addresses{"http://d.test/inbox"});
  ForgetSecrets();
}

TEST(AddressOffersTest, TheHostOfAnAddress) {
  const struct {
    const char* address;
    const char* host;
  } rows[] = {
      {"http://example.org/path", "example.org"},
      {"https://user:pw@example.org:8080/x", "example.org"},
      {"http://example.org?q#f", "example.org"},
      {"http://[::1]:8080/", "[::1]"},
      {"file:///home/a.html", ""},
      {"mailto:someone@example.org", ""},
      {"about:blank", ""},
      {"example.org/path", "example.org"},
      {"example.org:8080/x", "example.org"},
      {"carol:pw@example.org/", "example.org"},
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    EXPECT_EQ(AddressHost(row.address), row.host);
  }
}

// The user name and password come out of the authority only, as the engine
// reads the address: an "@" elsewhere is the page's.
TEST(AddressPartsTest, TheUserNameAndPasswordOfAnAddress) {
  const struct {
    const char* address;
    const char* credentials;
    const char* without;
  } rows[] = {
      {"http://carol:pw123@127.0.0.1/", "carol:pw123@", "http://127.0.0.1/"},
      {"ftp://bob:s3cret@host/", "bob:s3cret@", "ftp://host/"},
      {"https://bob@example.org:8443/x?y#z", "bob@", "https://example.org:8443/x?y#z"},
      {"HTTP://Carol:P%40ss@Host", "Carol:P%40ss@", "HTTP://Host"},
      {"http://a@b:c@host/p@q", "a@b:c@", "http://host/p@q"},
      {"http://@host/", "@", "http://host/"},
      {"http://u:p@[::1]:8080/", "u:p@", "http://[::1]:8080/"},
      {"carol:pw@127.0.0.1/p", "carol:pw@", "127.0.0.1/p"},  // typed without http://
      {"bob@example.org", "bob@", "example.org"},
      {"http://host/?next=http://x:y@z/", "", "http://host/?next=http://x:y@z/"},
      {"http://host/a@b", "", "http://host/a@b"},
      {"http://host?mail=a@b", "", "http://host?mail=a@b"},
      {"http://host#a@b", "", "http://host#a@b"},
      {"mailto:someone@example.org", "", "mailto:someone@example.org"},
      {"MAILTO:someone@example.org", "", "MAILTO:someone@example.org"},
      {"javascript:f('a@b')", "", "javascript:f('a@b')"},
      {"file:///home/a@b.html", "", "file:///home/a@b.html"},
      {"carol:pw@host/?u=http://x", "", "carol:pw@host/?u=http://x"},  // the scheme "carol"
      {"http://127.0.0.1/", "", "http://127.0.0.1/"},
      {"", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    EXPECT_EQ(AddressCredentials(row.address), row.credentials);
    EXPECT_EQ(WithoutCredentials(row.address), row.without);
  }
}

}  // namespace
