#include "support/loopback_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

// The certificate and key, made in memory for this server alone.
struct LoopbackHttpServer::Tls {
  Tls() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("cannot make a key for the test certificate");
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, names, -1);
    X509_EXTENSION_free(names);
    X509_sign(cert, key, EVP_sha256());
    context = SSL_CTX_new(TLS_server_method());
    const bool ok = context && SSL_CTX_use_certificate(context, cert) == 1 &&
                    SSL_CTX_use_PrivateKey(context, key) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok) throw std::runtime_error("cannot set up the test certificate");
  }
  ~Tls() { SSL_CTX_free(context); }
  SSL_CTX* context = nullptr;
};

// One accepted client, plain or through TLS.
class LoopbackHttpServer::Connection {
 public:
  Connection(int fd, Tls* tls) : fd_(fd) {
    const timeval timeout{2, 0};  // a client that stops talking cannot stall the server
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    int yes = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    if (!tls) return;
    ssl_ = SSL_new(tls->context);
    SSL_set_fd(ssl_, fd_);
    if (SSL_accept(ssl_) != 1) {  // the client refused the certificate, say
      SSL_free(ssl_);
      ssl_ = nullptr;
      broken_ = true;
    }
  }
  ~Connection() {
    if (ssl_) {
      SSL_shutdown(ssl_);
      SSL_free(ssl_);
    }
    close(fd_);
  }
  bool Broken() const { return broken_; }
  bool WaitReadable(int timeout_ms) {
    if (ssl_ && SSL_pending(ssl_) > 0) return true;
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, timeout_ms) > 0;
  }
  ssize_t Read(char* buffer, size_t size) {
    if (ssl_) return SSL_read(ssl_, buffer, static_cast<int>(size));
    return recv(fd_, buffer, size, 0);
  }
  bool WriteAll(const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      const ssize_t n =
          ssl_ ? SSL_write(ssl_, data.data() + sent, static_cast<int>(data.size() - sent))
               : send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  SSL* ssl_ = nullptr;
  bool broken_ = false;
};

LoopbackHttpServer::LoopbackHttpServer(LoopbackTransport transport) {
  if (transport == LoopbackTransport::SelfSignedTls) tls_ = std::make_unique<Tls>();
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("socket failed");
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, 16) != 0) {
    close(listener_);
    throw std::runtime_error("bind/listen on 127.0.0.1 failed");
  }
  socklen_t len = sizeof addr;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stopping_ = true;
  thread_.join();
  close(listener_);
  // No connection is accepted any more: each one's thread sees the stop
  // within a pause of its loop.
  for (std::thread& connection : connections_) connection.join();
}

void LoopbackHttpServer::Serve(const std::string& path, const std::string& body,
                               const std::string& content_type) {
  LoopbackResponse response;
  response.headers.push_back("Content-Type: " + content_type);
  response.body = body;
  Serve(path, std::move(response));
}

void LoopbackHttpServer::Serve(const std::string& path, LoopbackResponse response) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(response);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::RequestedPaths() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requested_;
}

std::vector<std::string> LoopbackHttpServer::RequestHeads() {
  std::lock_guard<std::mutex> lock(mutex_);
  return heads_;
}

void LoopbackHttpServer::Run() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    // Each client on a thread of its own, as a real server serves them side
    // by side: a connection the engine opens ahead of its request (or one
    // whose answer never comes) holds up no other.
    connections_.emplace_back([this, client] {
      Connection connection(client, tls_.get());
      if (!connection.Broken()) Answer(connection);
    });
  }
}

void LoopbackHttpServer::Answer(Connection& connection) {
  std::string request;
  char buffer[4096];
  // A connection opened ahead of its request stays open until the request
  // comes, the client hangs up or the server stops, as a real server keeps
  // it for far longer than a test runs; a client that stops in the middle of
  // its request is given up after two seconds.
  while (!connection.WaitReadable(50)) {
    if (stopping_) return;
  }
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    if (!connection.WaitReadable(2000)) return;
    const ssize_t n = connection.Read(buffer, sizeof buffer);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  const size_t first_space = request.find(' ');
  const size_t second_space = request.find(' ', first_space + 1);
  const std::string path = request.substr(first_space + 1, second_space - first_space - 1);

  LoopbackResponse response;
  response.status = "404 Not Found";
  response.headers.push_back("Content-Type: text/html");
  response.body = "<html><head><title>Not found</title></head><body>no such page</body></html>";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_.push_back(path);
    heads_.push_back(request.substr(0, request.find("\r\n\r\n")));
    auto it = routes_.find(path);
    if (it != routes_.end()) response = it->second;
  }
  if (response.silent) {
    // Until the client hangs up (its end reads as end of file) or the server stops.
    while (!stopping_) {
      if (connection.WaitReadable(50) && connection.Read(buffer, sizeof buffer) <= 0) return;
    }
    return;
  }
  if (!response.raw.empty()) {
    connection.WriteAll(response.raw);
    return;
  }
  std::string head = "HTTP/1.0 " + response.status + "\r\n";
  for (const std::string& header : response.headers) head += header + "\r\n";
  head += "Content-Length: " + std::to_string(response.body.size() * response.repeat) +
          "\r\nConnection: close\r\n\r\n";
  if (response.repeat > 1) {
    if (!connection.WriteAll(head)) return;
    for (size_t n = 0; n < response.repeat && !stopping_; ++n) {
      if (!connection.WriteAll(response.body)) return;
    }
    return;
  }
  if (response.piece_size == 0) {
    connection.WriteAll(head + response.body);
    return;
  }
  if (!connection.WriteAll(head)) return;
  for (size_t at = 0; at < response.body.size() && !stopping_; at += response.piece_size) {
    std::this_thread::sleep_for(std::chrono::milliseconds(response.piece_pause_ms));
    if (!connection.WriteAll(response.body.substr(at, response.piece_size))) return;
  }
}
