/*
 * Appends pieces to one growing block and decides, from its sizes and the times passed in, when
 * the whole block is due for delivery.
 */
#include "browser/net/BodyDelivery.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<uint64_t> last_serial{0};
}  // namespace

BodyDelivery::BodyDelivery() : serial_(++last_serial) {}

BodyDelivery::~BodyDelivery() { std::free(body_); }

void BodyDelivery::Receive(std::string_view piece) {
  if (piece.size() > capacity_ - size_) {
    // Doubling keeps the number of reallocations small; the pages of a large
    // block are moved, not copied, and those not yet written take no memory.
    const size_t needed = size_ + piece.size();
    // A sum that wrapped past the largest size_t comes out below size_.
    if (needed < size_) throw std::bad_alloc();
    const size_t capacity = std::max({needed, 2 * capacity_, size_t{4096}});
    void* grown = std::realloc(body_, capacity);
    // On failure realloc leaves the old block as it was, still owned by body_.
    if (grown == nullptr) throw std::bad_alloc();
    body_ = static_cast<char*>(grown);
    capacity_ = capacity;
  }
  if (!piece.empty()) std::memcpy(body_ + size_, piece.data(), piece.size());
  size_ += piece.size();
}

BodyDelivery::Plan BodyDelivery::PlanAt(Clock::time_point now) const {
  if (!HoldsUndelivered()) return {};
  if (delivered_size_ == 0) return {Plan::Action::DeliverNow};
  // A delivery that took 80 ms makes the next wait 160 ms; one of 20 ms leaves it at 100.
  const Clock::time_point due =
      last_delivery_end_ + std::max<Clock::duration>(kDeliveryInterval, 2 * last_delivery_cost_);
  if (now >= due) return {Plan::Action::DeliverNow};
  return {Plan::Action::WaitUntil, due};
}

std::string_view BodyDelivery::BeginDelivery(Clock::time_point start) {
  // Marked before the delivery runs, so bytes received during it still count as undelivered.
  delivered_size_ = size_;
  delivery_start_ = start;
  return {body_, size_};
}

void BodyDelivery::EndDelivery(Clock::time_point end) {
  last_delivery_end_ = end;
  last_delivery_cost_ = end - delivery_start_;
}
