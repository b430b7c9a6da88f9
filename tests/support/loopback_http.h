// A small HTTP/1.0 server on 127.0.0.1 for tests: serves fixed responses by
// path from its own thread and stops when destroyed.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();

  // Serves body with the given content type for GET path ("/page.html").
  void Serve(const std::string& path, const std::string& body,
             const std::string& content_type = "text/html; charset=utf-8");
  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  std::vector<std::string> RequestedPaths();

 private:
  void Run();
  void Answer(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, std::string>> routes_;
  std::vector<std::string> requested_;
  std::thread thread_;
};
