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
// byte (no decoding: the request asks for no content encoding), and the
// body's serial (BodyDelivery::Serial), the same for every delivery of one
// fetch, so the receiver can add only what is new. Handing over the whole
// body at every network read would cost quadratic time, so pieces are
// coalesced (BodyDelivery): the first piece at once (the caller shows the pane
// then), later ones no sooner than kDeliveryInterval after the previous
// delivery ended, nor sooner than twice as long as that delivery took (so a
// slow consumer of a large body keeps at least two thirds of the time for
// everything else), and the complete body always once at the end.
//
// Pace. No delivery adds more than kMostUndeliveredBytes to the one before:
// while that much has arrived undelivered, the transfer waits (the rest stays
// with the network), so a fast server cannot pile up memory, and the time
// one delivery keeps the user-interface thread stays short.
//
// Safety. Only http and https, typed or reached by a redirect, and only
// HTTP/1.x answers (any other ends the fetch with kNotHttpReplyText);
// certificates and host names verified against the system's store, always;
// at most FetchLimits::max_redirects redirects; a body of at most
// FetchLimits::max_body_bytes: the transfer of a larger one stops there with
// an error, after the part received has been delivered. Running out of
// memory ends the fetch with an error too. A library that refuses one of
// these settings (or any other the fetch makes) sends nothing: Run() throws
// kSettingRefusedText at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "browser/net/BodyDelivery.h"

class FetchEvents {
 public:
  virtual ~FetchEvents() = default;
  virtual void HostResolved() = 0;
  virtual void InvalidHost() = 0;
  virtual void ConnectionFailed() = 0;
  virtual void RequestSent() = 0;
  virtual void BodyReceived(std::string_view body_so_far, uint64_t body_serial) = 0;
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
  // The largest body the pane takes. Page sources run to a few megabytes (the
  // largest, single-file pages with their scripts inside, to tens); 64 MiB is
  // a page source nobody reads. The pane is what costs: the toolkit's text
  // buffer holds about 3 bytes for each byte of page source and lays the
  // lines out at a few megabytes a second, so 64 MiB already takes some 200
  // MiB and a minute of layout beside the fetch's own copy. Unbounded, a body
  // of 2 GiB outgrows what the buffer can count (its offsets are 32-bit) and
  // ends the program, losing the run's history.
  size_t max_body_bytes = size_t{64} << 20;
};

// The largest response header taken, all its lines together. Servers send a
// few kilobytes; browsers refuse more than 256 KiB too, and libcurl itself
// takes no more than 300 KiB (nor a single line over 100 KiB).
inline constexpr size_t kMostResponseHeaderBytes = size_t{256} << 10;

// The most body bytes that wait for a delivery: while this much has arrived
// undelivered, the transfer waits. The pane takes about 50 ms a megabyte, so
// adding 2 MiB keeps the user-interface thread well under the quarter of a
// second a user notices, on a busy machine too.
inline constexpr size_t kMostUndeliveredBytes = size_t{2} << 20;

// Texts of the errors Run() throws for the cases the program names itself;
// other failures carry libcurl's description.
inline constexpr const char kOnlyWebAddressesText[] =
    "Only http and https addresses can be fetched: ";
inline constexpr const char kOutOfMemoryText[] = "Out of memory";
// A body past FetchLimits::max_body_bytes; the pane keeps the part received.
// Followed by the limit in megabytes, then kBodyTooLargeEndText.
inline constexpr const char kBodyTooLargeText[] = "The page is larger than ";
inline constexpr const char kBodyTooLargeEndText[] = " MB: only its beginning is shown";
// A response header larger than the HTTP client takes.
inline constexpr const char kHeaderTooLargeText[] = "The server's response header is too large";
// A server that answered, but not in HTTP/1.x: another protocol, HTTP/2
// alone, or an answer HTTP/1.x cannot read. Followed by the server's host and
// port, then kNotHttpReplyEndText and libcurl's description.
inline constexpr const char kNotHttpReplyText[] = "The server at ";
inline constexpr const char kNotHttpReplyEndText[] = " did not answer in HTTP/1.x: ";
// The HTTP client refused a setting the fetch stands on (the protocols it may
// use, the certificate checks, the time-outs and limits, ...), so nothing was
// sent. Followed by the setting's name and libcurl's description.
inline constexpr const char kSettingRefusedText[] = "The HTTP client refused the setting ";

struct CurlLibrary;

class SourceFetch {
 public:
  SourceFetch(std::string address, FetchEvents& events, FetchLimits limits = {});
  // The same through the given calls of the HTTP client instead of the
  // library's own: a stand-in for a library that behaves otherwise.
  SourceFetch(std::string address, FetchEvents& events, FetchLimits limits,
              const CurlLibrary& curl);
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
