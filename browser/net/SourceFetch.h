// One HTTP GET of a typed address for the page-source fetcher, over libcurl.
//
// The transfer runs on a worker thread; everything the caller sees happens on
// the user-interface thread: Run() waits in a nested event loop (windows
// repaint, menus open, timers tick) and calls the FetchEvents one by one from
// that loop, in the order the exchange produced them. Run() returns when the
// exchange has ended, or throws platform::Exception with the reason.
//
// How libcurl's stages become the events:
//   HostResolved      the socket for a resolved address is created (libcurl's
//                     socket-option callback: after name resolution, before
//                     connecting); again for each host a redirect leads to
//   InvalidHost       the transfer ended with "could not resolve host"
//   ConnectionFailed  the transfer ended with "could not connect", or timed
//                     out before any connection was made
//   RequestSent       libcurl handed the request line and headers to the
//                     socket (its debug callback's outgoing-header record);
//                     once per request, redirects included
//   BodyReceived      coalesced pieces of the response body (below)
//   Succeeded         the transfer ended well with a 2xx status, after the
//                     final BodyReceived
// InvalidHost and ConnectionFailed are followed by Run() throwing. An error
// status (4xx, 5xx) is no failure: its body is delivered like any other, no
// Succeeded follows and Run() returns normally.
//
// Delivery. Each BodyReceived carries the whole body received so far, byte for
// byte (no decoding: the request asks for no content encoding). Handing over
// the whole body at every network read would cost quadratic time, so pieces are
// coalesced (BodyDelivery): the first piece at once (the caller shows the pane
// then), later ones no sooner than kDeliveryInterval after the previous
// delivery ended, nor sooner than twice as long as that delivery took (so a
// slow consumer of a large body keeps at least two thirds of the time for
// everything else), and the complete body always once at the end.
//
// Safety. Only http and https, typed or reached by a redirect; certificates
// and host names verified against the system's store, always; at most
// FetchLimits::max_redirects redirects. No limit on the body's size below
// what memory allows; running out of memory ends the fetch with an error.
#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <string>

#include "browser/net/BodyDelivery.h"

class FetchEvents {
 public:
  virtual ~FetchEvents() = default;
  virtual void HostResolved() = 0;
  virtual void InvalidHost() = 0;
  virtual void ConnectionFailed() = 0;
  virtual void RequestSent() = 0;
  virtual void BodyReceived(const std::string& body_so_far) = 0;
  virtual void Succeeded() = 0;
};

struct FetchLimits {
  // A server that does not take the connection within this time counts as a
  // failed connection. Long enough for a slow resolver and a distant server,
  // short enough that the window does not seem stuck.
  long connect_timeout_seconds = 30;
  // A server that sends less than low_speed_bytes in each second for
  // low_speed_seconds in a row is given up: a silent server cannot hold the
  // fetch for ever, while a slow but living one (or one thinking for half a
  // minute before it answers) still gets through.
  long low_speed_bytes = 1;
  long low_speed_seconds = 60;
  // What browsers allow in practice is about 20; 10 covers every real chain of
  // redirects and ends a loop quickly.
  long max_redirects = 10;
};

// Texts of the errors Run() throws for the cases the program names itself;
// other failures carry libcurl's description.
inline constexpr const char kOnlyWebAddressesText[] =
    "Only http and https addresses can be fetched: ";
inline constexpr const char kOutOfMemoryText[] = "Out of memory";

class SourceFetch {
 public:
  SourceFetch(std::string address, FetchEvents& events, FetchLimits limits = {});
  ~SourceFetch();
  SourceFetch(const SourceFetch&) = delete;
  SourceFetch& operator=(const SourceFetch&) = delete;

  // Runs the exchange to its end (see above). Returns true when it ended by
  // itself, false when Abandon() stopped it; throws its error otherwise. An
  // exception thrown by one of the events stops the transfer and is rethrown
  // here once the worker has ended.
  bool Run();

  // Stops the transfer and delivers no further event; Run() then returns
  // false. For the owner of the events going away during Run().
  void Abandon();

 private:
  class Transfer;
  std::unique_ptr<Transfer> transfer_;
};
