// A small HTTP/1.0 server on 127.0.0.1 for tests: serves fixed responses by
// path, each connection on a thread of its own, and stops when destroyed. It
// speaks plain HTTP, or HTTPS with a self-signed certificate made when the
// server starts (for 127.0.0.1, so the only fault a client can find is that
// nobody vouches for it). Responses can arrive in timed pieces, or never, or
// be no HTTP at all.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LoopbackResponse {
  std::string status = "200 OK";
  std::vector<std::string> headers;  // extra header lines, "Location: /b"
  std::string body;
  // The body in pieces of this many bytes, each sent on its own after a
  // pause, the first one too (0: the body at once, with the header).
  size_t piece_size = 0;
  int piece_pause_ms = 0;
  // The body sent this many times over, for bodies larger than the test
  // should hold.
  size_t repeat = 1;
  // Reads the request and answers nothing until the client gives up.
  bool silent = false;
  // When not empty, sent as it stands in place of the whole answer (status
  // line, header and body), then the connection closes: a server that does
  // not speak HTTP/1.x.
  std::string raw;
};

enum class LoopbackTransport { Plain, SelfSignedTls };

class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(LoopbackTransport transport = LoopbackTransport::Plain);
  ~LoopbackHttpServer();

  // Serves body with the given content type for GET path ("/page.html").
  void Serve(const std::string& path, const std::string& body,
             const std::string& content_type = "text/html; charset=utf-8");
  void Serve(const std::string& path, LoopbackResponse response);
  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  std::vector<std::string> RequestedPaths();
  // The request line and header lines of each request, in the order they came.
  std::vector<std::string> RequestHeads();

 private:
  class Connection;
  void Run();
  void Answer(Connection& connection);

  int listener_ = -1;
  int port_ = 0;
  struct Tls;
  std::unique_ptr<Tls> tls_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::map<std::string, LoopbackResponse> routes_;
  std::vector<std::string> requested_;
  std::vector<std::string> heads_;
  std::thread thread_;                    // accepts the connections
  std::vector<std::thread> connections_;  // one a connection, made by thread_ alone
};
