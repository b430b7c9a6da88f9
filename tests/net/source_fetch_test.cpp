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
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>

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
std::string Fetch(const std::string& address, RecordingEvents& events, FetchLimits limits = {}) {
  try {
    SourceFetch fetch(address, events, limits);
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
      {"unknown host", "http://no-such-host.invalid/", Seen({"invalid host"}), "resolve", ""},
      {"refused connection", refused, Seen({"resolved", "connection failed"}), "onnect", ""},
      {"untrusted certificate", tls_server.Url("/"), Seen({"resolved"}), "certificate", ""},
      {"a response header of 10 MB", server.Url("/huge-header"), Seen({"resolved", "sent"}),
       kHeaderTooLargeText, ""},
      {"10 MB of response header lines", server.Url("/many-headers"), Seen({"resolved", "sent"}),
       kHeaderTooLargeText, ""},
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
