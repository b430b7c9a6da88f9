// The fetcher's HTTP exchange against loopback servers, without a window: the
// events it raises, in order, and the errors it ends with.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "browser/net/CurlLibrary.h"
#include "browser/net/SourceFetch.h"
#include "support/loopback_http.h"

namespace {

using Clock = std::chrono::steady_clock;

class RecordingEvents : public FetchEvents {
 public:
  void HostResolved() override { seen.push_back("resolved"); }
  void InvalidHost() override { seen.push_back("invalid host"); }
  void ConnectionFailed() override { seen.push_back("connection failed"); }
  void RequestSent() override { seen.push_back("sent"); }
  void BodyReceived(std::string_view body_so_far, uint64_t body_serial) override {
    seen.push_back("body");
    bodies.emplace_back(body_so_far);
    serials.push_back(body_serial);
    delivered_at.push_back(Clock::now());
    if (on_body) on_body();
  }
  void Succeeded() override { seen.push_back("success"); }

  std::vector<std::string> seen;
  std::vector<std::string> bodies;
  std::vector<uint64_t> serials;
  std::vector<Clock::time_point> delivered_at;
  std::function<void()> on_body;
};

// Runs a fetch; the error text it ended with, "" when it ended well.
std::string Fetch(const std::string& address, RecordingEvents& events, FetchLimits limits = {},
                  const CurlLibrary& curl = Curl()) {
  try {
    SourceFetch fetch(address, events, limits, curl);
    EXPECT_TRUE(fetch.Run());
    return "";
  } catch (const std::exception& e) {
    return e.what();
  }
}

// A port on 127.0.0.1 where nobody listens.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  close(s);
  return ntohs(addr.sin_port);
}

std::vector<std::string> Seen(std::initializer_list<const char*> names) {
  return {names.begin(), names.end()};
}

TEST(SourceFetchTest, ABodyInManyPiecesIsDeliveredWholeAtMostTenTimesASecond) {
  LoopbackHttpServer server;
  LoopbackResponse slow;
  for (int line = 0; slow.body.size() < 60000; ++line) {
    slow.body += "<p>line " + std::to_string(line) + " of the page</p>\r\n";
  }
  slow.piece_size = 2000;  // 30 pieces over about 0.6 s
  slow.piece_pause_ms = 20;
  server.Serve("/slow.html", slow);

  RecordingEvents events;
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Fetch(server.Url("/slow.html"), events), "");
  const auto took = Clock::now() - start;

  ASSERT_GE(events.seen.size(), 4u);
  EXPECT_EQ(events.seen[0], "resolved");
  EXPECT_EQ(events.seen[1], "sent");
  EXPECT_EQ(events.seen.back(), "success");
  ASSERT_GE(events.bodies.size(), 3u) << "pieces keep arriving while the body grows";
  EXPECT_EQ(events.bodies.back(), slow.body) << "the last delivery is the complete body";
  for (size_t i = 1; i < events.bodies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(events.bodies[i].size(), events.bodies[i - 1].size());
    EXPECT_EQ(events.bodies[i].compare(0, events.bodies[i - 1].size(), events.bodies[i - 1]), 0)
        << "each delivery is the whole body so far";
    if (i + 1 < events.bodies.size()) {
      EXPECT_GE(events.delivered_at[i] - events.delivered_at[i - 1], std::chrono::milliseconds(95));
    }
  }
  EXPECT_LE(events.bodies.size(), 2 + static_cast<size_t>(took / kDeliveryInterval));
}

TEST(SourceFetchTest, HowAnExchangeEnds) {
  LoopbackHttpServer server;
  LoopbackHttpServer tls_server(LoopbackTransport::SelfSignedTls);
  LoopbackResponse missing;
  missing.status = "404 Not Found";
  missing.body = "<h1>No such page</h1>";
  server.Serve("/missing", missing);
  LoopbackResponse empty;
  server.Serve("/empty", empty);
  LoopbackResponse moved;
  moved.status = "302 Found";
  moved.headers = {"Location: /target"};
  server.Serve("/moved", moved);
  server.Serve("/target", "the target");
  LoopbackResponse to_file;
  to_file.status = "302 Found";
  to_file.headers = {"Location: file:///etc/hostname"};
  server.Serve("/to-file", to_file);
  LoopbackResponse loop;
  loop.status = "302 Found";
  loop.headers = {"Location: /loop"};
  server.Serve("/loop", loop);
  tls_server.Serve("/", "secret page");
  LoopbackResponse huge_header;
  huge_header.headers = {"X-Padding: " + std::string(10 << 20, 'a')};
  huge_header.body = "never shown";
  server.Serve("/huge-header", huge_header);
  LoopbackResponse many_headers;
  for (int line = 0; line < 10000; ++line) {
    many_headers.headers.push_back("X-Line-" + std::to_string(line) + ": " +
                                   std::string(1000, 'b'));
  }
  many_headers.body = "never shown";
  server.Serve("/many-headers", many_headers);
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  // Servers that answer, but not in HTTP/1.x.
  LoopbackResponse not_http;
  not_http.raw = "NOT HTTP AT ALL";
  server.Serve("/not-http", not_http);
  // What a server that speaks HTTP/2 alone, without TLS, answers a request in
  // HTTP/1.1: its SETTINGS frame, then GOAWAY with PROTOCOL_ERROR.
  const char http2_frames[] = {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 8, 7,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  LoopbackResponse http2_only;
  http2_only.raw.assign(http2_frames, sizeof http2_frames);
  server.Serve("/http2-only", http2_only);
  LoopbackResponse broken_header;
  broken_header.raw = "HTTP/1.1 200 OK\r\nno colon in this line\r\nContent-Length: 0\r\n\r\n";
  server.Serve("/broken-header", broken_header);
  LoopbackHttpServer other_server;
  other_server.Serve("/", not_http);
  LoopbackResponse to_not_http;
  to_not_http.status = "302 Found";
  to_not_http.headers = {"Location: " + other_server.Url("/")};
  server.Serve("/to-not-http", to_not_http);
  const auto not_http_at = [](const LoopbackHttpServer& at) {
    return kNotHttpReplyText + ("127.0.0.1:" + std::to_string(at.Port())) + kNotHttpReplyEndText;
  };
  const std::string with_password =
      "http://ann:secret@127.0.0.1:" + std::to_string(server.Port()) + "/not-http";

  const struct {
    const char* name;
    std::string address;
    std::vector<std::string> seen;
    std::string error;  // a part of the error's text; "" for none
    std::string body;   // the last body delivered
  } rows[] = {
      {"error status with a body", server.Url("/missing"), Seen({"resolved", "sent", "body"}), "",
       missing.body},
      {"no body", server.Url("/empty"), Seen({"resolved", "sent", "success"}), "", ""},
      {"redirect", server.Url("/moved"),
       Seen({"resolved", "sent", "resolved", "sent", "body", "success"}), "", "the target"},
      {"redirect to a file", server.Url("/to-file"), Seen({"resolved", "sent"}),
       kOnlyWebAddressesText, ""},
      {"redirect loop", server.Url("/loop"), {}, "redirect", ""},
      {"typed file address",
       "file:///etc/hostname",
       {},
       std::string(kOnlyWebAddressesText) + "file:///etc/hostname",
       ""},
      {"typed ftp address", "ftp://127.0.0.1/", {}, kOnlyWebAddressesText, ""},
      {"typed ftp address with a password",
       "ftp://bob:s3cret@127.0.0.1/",
       {},
       std::string(kOnlyWebAddressesText) + "ftp://127.0.0.1/",
       ""},
      {"unknown host", "http://no-such-host.invalid/", Seen({"invalid host"}), "resolve", ""},
      {"refused connection", refused, Seen({"resolved", "connection failed"}), "onnect", ""},
      {"untrusted certificate", tls_server.Url("/"), Seen({"resolved"}), "certificate", ""},
      {"a response header of 10 MB", server.Url("/huge-header"), Seen({"resolved", "sent"}),
       kHeaderTooLargeText, ""},
      {"10 MB of response header lines", server.Url("/many-headers"), Seen({"resolved", "sent"}),
       kHeaderTooLargeText, ""},
      {"a reply that is not HTTP", server.Url("/not-http"), Seen({"resolved", "sent"}),
       not_http_at(server), ""},
      {"a server of HTTP/2 alone", server.Url("/http2-only"), Seen({"resolved", "sent"}),
       not_http_at(server), ""},
      {"a header line HTTP/1.x cannot read", server.Url("/broken-header"),
       Seen({"resolved", "sent"}), not_http_at(server), ""},
      {"a redirect to a server that is not HTTP", server.Url("/to-not-http"),
       Seen({"resolved", "sent", "resolved", "sent"}), not_http_at(other_server), ""},
      {"not HTTP, the address with a password", with_password, Seen({"resolved", "sent"}),
       not_http_at(server), ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingEvents events;
    const std::string error = Fetch(row.address, events);
    if (row.error.empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
    if (std::string(row.name) != "redirect loop") {
      EXPECT_EQ(events.seen, row.seen);
    }
    EXPECT_EQ(events.bodies.empty() ? "" : events.bodies.back(), row.body);
  }
  std::vector<std::string> requested = server.RequestedPaths();
  EXPECT_EQ(std::count(requested.begin(), requested.end(), "/loop"), 11)
      << "the first request and ten redirects";
}

// The HTTP client's calls with settings it refuses, as an older or otherwise
// built library would: each refused setting answers with its code, every
// other reaches the library.
std::map<CURLoption, CURLcode> refused_settings;

CURLcode SetOptionRefusing(CURL* easy, CURLoption option, ...) {
  if (const auto refused = refused_settings.find(option); refused != refused_settings.end()) {
    return refused->second;
  }
  va_list arguments;
  va_start(arguments, option);
  CURLcode code;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    code = Curl().easy_setopt(easy, option, va_arg(arguments, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    code = Curl().easy_setopt(easy, option, va_arg(arguments, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    code = Curl().easy_setopt(easy, option, va_arg(arguments, void (*)()));
  } else {
    code = Curl().easy_setopt(easy, option, va_arg(arguments, curl_off_t));
  }
  va_end(arguments);
  return code;
}

// A library that takes the allowed protocols only as a bit mask (libcurl
// before 7.85) still fetches the web's alone; one that refuses a setting the
// fetch stands on sends nothing at all, rather than fetching without it.
TEST(SourceFetchTest, ASettingTheHttpClientRefusesIsNeverLeftOut) {
  LoopbackHttpServer server;
  server.Serve("/page", "the page");
  // Left to itself libcurl follows a redirect to ftp: too.
  LoopbackResponse to_ftp;
  to_ftp.status = "302 Found";
  to_ftp.headers = {"Location: ftp://127.0.0.1:" + std::to_string(ClosedPort()) + "/"};
  server.Serve("/to-ftp", to_ftp);
  CurlLibrary refusing = Curl();
  refusing.easy_setopt = &SetOptionRefusing;
  const std::map<CURLoption, CURLcode> text_forms_unknown = {
      {CURLOPT_PROTOCOLS_STR, CURLE_UNKNOWN_OPTION},
      {CURLOPT_REDIR_PROTOCOLS_STR, CURLE_UNKNOWN_OPTION}};
  const auto refused = [](const char* setting) {
    return kSettingRefusedText + std::string(setting);
  };
  CURL_IGNORE_DEPRECATION(const CURLoption protocols_as_mask = CURLOPT_PROTOCOLS;
                          const CURLoption redirect_protocols_as_mask = CURLOPT_REDIR_PROTOCOLS;)

  const struct {
    const char* name;
    std::map<CURLoption, CURLcode> refusals;
    std::string address;
    std::string error;  // a part of its text; "" for none
  } rows[] = {
      {"protocols as a mask: a web page", text_forms_unknown, server.Url("/page"), ""},
      {"protocols as a mask: a typed file address", text_forms_unknown, "file:///etc/hostname",
       kOnlyWebAddressesText},
      {"protocols as a mask: a redirect to ftp", text_forms_unknown, server.Url("/to-ftp"),
       kOnlyWebAddressesText},
      {"protocols neither as text nor as a mask",
       {{CURLOPT_PROTOCOLS_STR, CURLE_UNKNOWN_OPTION}, {protocols_as_mask, CURLE_UNKNOWN_OPTION}},
       server.Url("/page"),
       refused("CURLOPT_PROTOCOLS: ")},
      {"redirect protocols neither as text nor as a mask",
       {{CURLOPT_REDIR_PROTOCOLS_STR, CURLE_UNKNOWN_OPTION},
        {redirect_protocols_as_mask, CURLE_BAD_FUNCTION_ARGUMENT}},
       server.Url("/page"),
       refused("CURLOPT_REDIR_PROTOCOLS: ")},
      {"protocols as text refused for another reason",
       {{CURLOPT_PROTOCOLS_STR, CURLE_BAD_FUNCTION_ARGUMENT}},
       server.Url("/page"),
       refused("CURLOPT_PROTOCOLS_STR: ")},
      {"the certificate check",
       {{CURLOPT_SSL_VERIFYPEER, CURLE_NOT_BUILT_IN}},
       server.Url("/page"),
       refused("CURLOPT_SSL_VERIFYPEER: ")},
      {"the redirect limit",
       {{CURLOPT_MAXREDIRS, CURLE_BAD_FUNCTION_ARGUMENT}},
       server.Url("/page"),
       refused("CURLOPT_MAXREDIRS: ")},
      {"the low-speed time-out",
       {{CURLOPT_LOW_SPEED_TIME, CURLE_UNKNOWN_OPTION}},
       server.Url("/page"),
       refused("CURLOPT_LOW_SPEED_TIME: ")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    refused_settings = row.refusals;
    const size_t requests_before = server.RequestedPaths().size();
    RecordingEvents events;
    const std::string error = Fetch(row.address, events, {}, refusing);
    if (row.error.empty()) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(events.bodies.empty() ? "" : events.bodies.back(), "the page");
    } else {
      EXPECT_NE(error.find(row.error), std::string::npos) << error;
      EXPECT_TRUE(events.bodies.empty()) << events.bodies.back();
    }
    if (row.error.rfind(kSettingRefusedText, 0) == 0) {
      EXPECT_EQ(events.seen, Seen({})) << "nothing was sent";
      EXPECT_EQ(server.RequestedPaths().size(), requests_before) << "nothing was sent";
    }
  }
  refused_settings.clear();
}

// Records the size of each delivery only: the bodies here are large.
class SizeRecordingEvents : public RecordingEvents {
 public:
  void BodyReceived(std::string_view body_so_far, uint64_t body_serial) override {
    seen.push_back("body");
    sizes.push_back(body_so_far.size());
    serials.push_back(body_serial);
    if (keep_last_body) last_body.assign(body_so_far);
  }
  bool keep_last_body = false;
  std::vector<size_t> sizes;
  std::string last_body;
};

LoopbackResponse RepeatedPiece(size_t piece_size, size_t repeat) {
  LoopbackResponse response;
  for (size_t n = 0; response.body.size() < piece_size; ++n) {
    response.body += "<p>" + std::to_string(n) + " of the page</p>\r\n";
  }
  response.body.resize(piece_size);
  response.repeat = repeat;
  return response;
}

TEST(SourceFetchTest, ABodyPastTheLimitEndsTheFetchAfterItsFirstPartIsDelivered) {
  constexpr size_t kMiB = size_t{1} << 20;
  LoopbackHttpServer server;
  const LoopbackResponse page = RepeatedPiece(kMiB / 4, 12);  // 3 MiB
  server.Serve("/page", page);
  std::string whole;
  for (size_t n = 0; n < page.repeat; ++n) whole += page.body;

  const struct {
    const char* name;
    size_t limit;
    std::string error;
    size_t kept;
  } rows[] = {
      {"beyond the limit", 2 * kMiB, "The page is larger than 2 MB: only its beginning is shown",
       2 * kMiB},
      {"one byte beyond", 3 * kMiB - 1, "The page is larger than 2 MB: only its beginning is shown",
       3 * kMiB - 1},
      {"at the limit", 3 * kMiB, "", 3 * kMiB},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FetchLimits limits;
    limits.max_body_bytes = row.limit;
    SizeRecordingEvents events;
    events.keep_last_body = true;
    EXPECT_EQ(Fetch(server.Url("/page"), events, limits), row.error);
    // Not EXPECT_EQ: its report of two long texts of many lines takes gigabytes.
    EXPECT_EQ(events.last_body.size(), row.kept);
    EXPECT_TRUE(events.last_body == whole.substr(0, row.kept)) << "what arrived is delivered";
    EXPECT_EQ(events.seen.back(), row.error.empty() ? "success" : "body");
  }
}

TEST(SourceFetchTest, NoDeliveryAddsMoreThanTheMostThatMayWaitAndEachNamesTheBody) {
  LoopbackHttpServer server;
  const LoopbackResponse page = RepeatedPiece(size_t{1} << 20, 40);
  server.Serve("/page", page);
  SizeRecordingEvents events;
  EXPECT_EQ(Fetch(server.Url("/page"), events), "");
  ASSERT_FALSE(events.sizes.empty());
  EXPECT_EQ(events.sizes.back(), page.body.size() * page.repeat);
  // libcurl hands over at most this much at a time; the transfer waits
  // before a piece that would find the most already waiting.
  constexpr size_t kLargestPiece = CURL_MAX_WRITE_SIZE;
  size_t before = 0;
  for (size_t i = 0; i < events.sizes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(events.sizes[i] - before, kMostUndeliveredBytes + kLargestPiece);
    before = events.sizes[i];
  }
  EXPECT_EQ(std::count(events.serials.begin(), events.serials.end(), events.serials[0]),
            static_cast<long>(events.serials.size()))
      << "one body, one serial";

  SizeRecordingEvents next;
  EXPECT_EQ(Fetch(server.Url("/page"), next), "");
  ASSERT_FALSE(next.serials.empty());
  EXPECT_NE(next.serials[0], events.serials[0]) << "another fetch, another body";
}

TEST(SourceFetchTest, ASilentServerIsGivenUpAtTheLowSpeedLimit) {
  LoopbackHttpServer server;
  LoopbackResponse silent;
  silent.silent = true;
  server.Serve("/", silent);
  FetchLimits limits;
  limits.low_speed_seconds = 1;
  RecordingEvents events;
  const Clock::time_point start = Clock::now();
  const std::string error = Fetch(server.Url("/"), events, limits);
  EXPECT_NE(error.find("too slow"), std::string::npos) << error;
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(events.seen, Seen({"resolved", "sent"})) << "connected, so no connection failure";
}

TEST(SourceFetchTest, AnErrorInADeliveryStopsTheFetchAndComesOutOfRun) {
  LoopbackHttpServer server;
  LoopbackResponse slow;
  slow.body = std::string(20000, 'x');
  slow.piece_size = 1000;
  slow.piece_pause_ms = 20;
  server.Serve("/", slow);
  RecordingEvents events;
  events.on_body = [] { throw std::runtime_error("the pane is full"); };
  EXPECT_EQ(Fetch(server.Url("/"), events), "the pane is full");
  EXPECT_EQ(events.seen, Seen({"resolved", "sent", "body"})) << "nothing after the failed event";
}

// In a child process: a fetch of a body far beyond the memory allowed; exits
// with 0 when it ended with the out-of-memory error after showing a part.
void FetchBeyondMemory() {
  // Room for 512 MB more than the process has now; the body would need 8 GB.
  std::ifstream status("/proc/self/status");
  std::string line;
  long kilobytes = 0;
  while (std::getline(status, line)) {
    if (line.rfind("VmSize:", 0) == 0) kilobytes = std::stol(line.substr(7));
  }
  const rlim_t limit = (static_cast<rlim_t>(kilobytes) + 512 * 1024) * 1024;
  const rlimit memory{limit, limit};
  setrlimit(RLIMIT_AS, &memory);

  LoopbackHttpServer server;
  LoopbackResponse huge;
  huge.body = std::string(1 << 20, 'x');
  huge.repeat = 8192;
  server.Serve("/huge", huge);
  class SizeOnly : public RecordingEvents {
   public:
    void BodyReceived(std::string_view body_so_far, uint64_t) override {
      last_size = body_so_far.size();
    }
    size_t last_size = 0;
  } events;
  FetchLimits limits;
  limits.max_body_bytes = huge.body.size() * huge.repeat;  // memory runs out first
  const std::string error = Fetch(server.Url("/huge"), events, limits);
  std::fprintf(stderr, "error: %s after %zu MB\n", error.c_str(), events.last_size >> 20);
  std::_Exit(error == kOutOfMemoryText && events.last_size > 0 ? 0 : 1);
}

TEST(SourceFetchDeathTest, RunningOutOfMemoryEndsTheFetchWithAnError) {
#ifdef __SANITIZE_ADDRESS__
  // AddressSanitizer's allocator ends the process on a failed allocation
  // before the program can see it; the plain build runs this test.
  GTEST_SKIP() << "out-of-memory handling is AddressSanitizer's own in this build";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(FetchBeyondMemory(), ::testing::ExitedWithCode(0), "error: Out of memory after");
}

}  // namespace
