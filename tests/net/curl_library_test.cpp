// The HTTP client library is opened by name at the first fetch: every call
// the fetcher makes is found in it, and a library that cannot be had is
// reported by name rather than ending the program.
#include <gtest/gtest.h>

#include <string>

#include "browser/net/CurlLibrary.h"
#include "platform/errors.h"

namespace {

TEST(CurlLibraryTest, TheInstalledLibraryHasEveryCallTheFetcherMakes) {
  const CurlLibrary curl = OpenCurlLibrary("libcurl.so.4");
  for (const void* call : {reinterpret_cast<const void*>(curl.global_init),
                           reinterpret_cast<const void*>(curl.easy_init),
                           reinterpret_cast<const void*>(curl.easy_cleanup),
                           reinterpret_cast<const void*>(curl.easy_setopt),
                           reinterpret_cast<const void*>(curl.easy_getinfo),
                           reinterpret_cast<const void*>(curl.easy_strerror),
                           reinterpret_cast<const void*>(curl.multi_init),
                           reinterpret_cast<const void*>(curl.multi_cleanup),
                           reinterpret_cast<const void*>(curl.multi_add_handle),
                           reinterpret_cast<const void*>(curl.multi_remove_handle),
                           reinterpret_cast<const void*>(curl.multi_perform),
                           reinterpret_cast<const void*>(curl.multi_info_read),
                           reinterpret_cast<const void*>(curl.multi_poll),
                           reinterpret_cast<const void*>(curl.multi_wakeup)}) {
    EXPECT_NE(call, nullptr);
  }
  EXPECT_STREQ(curl.easy_strerror(CURLE_OK), "No error") << "the calls reach the library";
}

void Nothing(void*) {}

// An option given an argument of a type libcurl does not read it as never
// reaches the library; one of its own type does.
TEST(CurlLibraryTest, AnOptionTakesOnlyTheTypeItIsReadAs) {
  const CurlLibrary curl = OpenCurlLibrary("libcurl.so.4");
  CURL* easy = curl.easy_init();
  ASSERT_NE(easy, nullptr);
  EXPECT_THROW(curl.SetOption(easy, CURLOPT_URL, 1L), platform::Exception);
  EXPECT_THROW(curl.SetOption(easy, CURLOPT_MAXREDIRS, "10"), platform::Exception);
  EXPECT_THROW(curl.SetOption(easy, CURLOPT_WRITEDATA, &Nothing), platform::Exception);
  EXPECT_EQ(curl.SetOption(easy, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
  EXPECT_EQ(curl.SetOption(easy, CURLOPT_MAXREDIRS, 10L), CURLE_OK);
  curl.easy_cleanup(easy);
}

TEST(CurlLibraryTest, ALibraryThatCannotBeHadIsNamedInTheError) {
  const struct {
    const char* file;
    const char* said;
  } cases[] = {
      {"libkelvorant-no-such-library.so.4", "libkelvorant-no-such-library.so.4"},
      // A real library, but not the HTTP client: the first call it lacks.
      {"libz.so.1", "libz.so.1: no curl_global_init"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      OpenCurlLibrary(c.file);
      ADD_FAILURE() << "opened";
    } catch (const platform::Exception& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind("The HTTP client could not be loaded: ", 0), 0u) << text;
      EXPECT_NE(text.find(c.said), std::string::npos) << text;
    }
  }
}

}  // namespace
