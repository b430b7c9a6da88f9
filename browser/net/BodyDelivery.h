// When the page-source fetcher hands the response body to its caller.
//
// Pieces of the body arrive at any sizes and times; each delivery carries the
// whole body received so far, byte for byte. Handing over the whole body at
// every network read would cost quadratic time, so pieces are coalesced:
//   - the first piece goes at once (the caller shows the pane then);
//   - a later one no sooner than kDeliveryInterval after the previous delivery
//     ended, nor sooner than twice as long as that delivery took, so a slow
//     consumer of a large body keeps at least two thirds of the time for
//     everything else;
//   - whatever is still undelivered when the exchange ends goes at once, so the
//     complete body is always the last delivery.
// No delivery is empty and none repeats the one before it: a body without a
// byte is never delivered.
//
// The body is held once: in one block that grows with realloc, which moves a
// large block by remapping its pages instead of copying them, so a body of
// hundreds of megabytes never exists twice while it grows.
//
// No threads and no clock of its own: the fetcher passes the time, so the rules
// can be checked with any times (fuzz/fuzz_fetch_delivery.cpp).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::chrono::milliseconds kDeliveryInterval{100};

class BodyDelivery {
 public:
  using Clock = std::chrono::steady_clock;

  struct Plan {
    enum class Action {
      Nothing,     // everything received has been delivered
      DeliverNow,  // call BeginDelivery and EndDelivery around the delivery
      WaitUntil,   // ask again at `until`; pieces arriving meanwhile wait too
    };
    Action action = Action::Nothing;
    Clock::time_point until{};
  };

  BodyDelivery();
  ~BodyDelivery();
  BodyDelivery(const BodyDelivery&) = delete;
  BodyDelivery& operator=(const BodyDelivery&) = delete;

  // Adds a piece that arrived. Throws std::bad_alloc when memory runs out.
  void Receive(std::string_view piece);

  // What to do at `now` with the body received so far.
  Plan PlanAt(Clock::time_point now) const;

  // The body to deliver, started at `start`; from now on counted as delivered.
  // The view is the delivery's until the next Receive adds to it.
  std::string_view BeginDelivery(Clock::time_point start);
  // The delivery begun last ended at `end`; the next one waits from here.
  void EndDelivery(Clock::time_point end);

  // Whether bytes have arrived since the last delivery. At the end of the
  // exchange they go in one last delivery, whatever the time.
  bool HoldsUndelivered() const { return size_ != delivered_size_; }

  // Tells this body from every other of the run (1, 2, ... in the order made),
  // so whoever shows the deliveries knows that the next one of the same serial
  // only adds to the one before.
  uint64_t Serial() const { return serial_; }

 private:
  const uint64_t serial_;
  char* body_ = nullptr;  // from malloc, grown by realloc
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t delivered_size_ = 0;
  Clock::time_point delivery_start_{};
  Clock::time_point last_delivery_end_{};
  Clock::duration last_delivery_cost_{};
};
