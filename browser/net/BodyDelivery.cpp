#include "browser/net/BodyDelivery.h"

#include <algorithm>

BodyDelivery::Plan BodyDelivery::PlanAt(Clock::time_point now) const {
  if (!HoldsUndelivered()) return {};
  if (delivered_size_ == 0) return {Plan::Action::DeliverNow};
  const Clock::time_point due =
      last_delivery_end_ + std::max<Clock::duration>(kDeliveryInterval, 2 * last_delivery_cost_);
  if (now >= due) return {Plan::Action::DeliverNow};
  return {Plan::Action::WaitUntil, due};
}

const std::string& BodyDelivery::BeginDelivery(Clock::time_point start) {
  delivered_size_ = body_.size();
  delivery_start_ = start;
  return body_;
}

void BodyDelivery::EndDelivery(Clock::time_point end) {
  last_delivery_end_ = end;
  last_delivery_cost_ = end - delivery_start_;
}
