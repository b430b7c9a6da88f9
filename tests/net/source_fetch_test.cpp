// The fetcher's HTTP exchange against loopback servers, without a window: the
// events it raises, in order, and the errors it ends with.
#include <arpa/inet.h>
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
  void BodyReceived(const std::string& body_so_far) override {
    seen.push_back("body");
    bodies.push_back(body_so_far);
    delivered_at.push_back(Clock::now());
    if (on_body) on_body();
  }
  void Succeeded() override { seen.push_back("success"); }

  std::vector<std::string> seen;
  std::vector<std::string> bodies;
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
    void BodyReceived(const std::string& body_so_far) override { last_size = body_so_far.size(); }
    size_t last_size = 0;
  } events;
  const std::string error = Fetch(server.Url("/huge"), events);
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
