// The dOVO request address and the mask that keeps its password out of sight.
#include <gtest/gtest.h>

#include "browser/core/Secrets.h"
#include "browser/net/DovoAddress.h"

namespace {

TEST(DovoAddressTest, NinePiecesJoinedWithNothingAddedTrimmedOrEncoded) {
  const struct {
    DovoFields fields;
    const char* address;
  } rows[] = {
      {{"http://", "", "", "", "1"}, "http:///user=;pass=;action=;1"},
      {{"http://127.0.0.1:8080", "bob", "s3cret", "read", "1"},
       "http://127.0.0.1:8080/user=bob;pass=s3cret;action=read;1"},
      {{"http://host/", " a b ", "p;w=/d", "x=y", "hej d\xe5"},
       "http://host//user= a b ;pass=p;w=/d;action=x=y;hej d\xe5"},
      {{"host", "", "", "", ""}, "host/user=;pass=;action=;"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    EXPECT_EQ(DovoRequestAddress(row.fields), row.address);
  }
}

class SecretsTest : public ::testing::Test {
 protected:
  void TearDown() override { ForgetSecrets(); }
};

TEST_F(SecretsTest, APasswordIsMaskedAfterItsLeadAsTypedAndAsTheEngineWritesIt) {
  RegisterSecret(";pass=", "s\xe9 cr<t>");
  RegisterSecret(";pass=", "ab");
  RegisterSecret(";pass=", "abc");
  RegisterSecret(";pass=", "");  // an empty password has nothing to hide
  const struct {
    const char* text;
    const char* shown;
  } rows[] = {
      {"http://h/user=u;pass=s\xe9 cr<t>;action=a;1", "http://h/user=u;pass=********;action=a;1"},
      {"http://h/user=u;pass=s%C3%A9%20cr%3Ct%3E;action=a;1",
       "http://h/user=u;pass=********;action=a;1"},
      {"http://h/user=u;pass=abc;action=a;1", "http://h/user=u;pass=********;action=a;1"},
      {"http://h/user=u;pass=ab;action=a;1", "http://h/user=u;pass=********;action=a;1"},
      {"error at http://h/user=u;pass=ab;1 and ;pass=abc",
       "error at http://h/user=u;pass=********;1 and ;pass=********"},
      // The letters alone, or after another lead, are not the secret.
      {"http://abc.example.org/ab?pass=ab", "http://abc.example.org/ab?pass=ab"},
      {"http://h/user=u;pass=;action=a;1", "http://h/user=u;pass=;action=a;1"},
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(MaskSecrets(row.text), row.shown);
  }
}

TEST_F(SecretsTest, AQueryOrFragmentInThePasswordIsFollowedToItsEncoding) {
  RegisterSecret(";pass=", "a b?c d#e'f`g");
  // From "?" on the query's encoding applies, from "#" on the fragment's:
  // there the apostrophe stays and the backquote is encoded.
  EXPECT_EQ(MaskSecrets("http://h/u;pass=a%20b?c%20d#e'f%60g;1"), "http://h/u;pass=********;1");
  EXPECT_EQ(MaskSecrets("http://h/u;pass=a b?c d#e'f`g;1"), "http://h/u;pass=********;1");
}

}  // namespace
