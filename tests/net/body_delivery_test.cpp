// When the fetcher hands the body over: the first piece at once, later ones
// paced by the interval or by twice the last delivery's cost, the rest at the
// end. Any order of pieces and times is left to fuzz/fuzz_fetch_delivery.cpp.
#include <gtest/gtest.h>

#include "browser/net/BodyDelivery.h"

namespace {

using Clock = BodyDelivery::Clock;
using Action = BodyDelivery::Plan::Action;
using std::chrono::milliseconds;

const Clock::time_point kStart{std::chrono::hours(5)};

TEST(BodyDeliveryTest, TheFirstPieceGoesAtOnceAndTheRestWhenTheExchangeEnds) {
  BodyDelivery delivery;
  delivery.Receive("");
  EXPECT_EQ(delivery.PlanAt(kStart).action, Action::Nothing) << "no byte, no delivery";
  EXPECT_FALSE(delivery.HoldsUndelivered());

  delivery.Receive("<ht");
  EXPECT_EQ(delivery.PlanAt(kStart).action, Action::DeliverNow);
  EXPECT_EQ(delivery.BeginDelivery(kStart), "<ht");
  delivery.EndDelivery(kStart + milliseconds(1));
  EXPECT_EQ(delivery.PlanAt(kStart + milliseconds(1)).action, Action::Nothing);

  delivery.Receive(std::string("ml>\0", 4));
  delivery.Receive("x");
  EXPECT_EQ(delivery.PlanAt(kStart + milliseconds(2)).action, Action::WaitUntil);
  EXPECT_TRUE(delivery.HoldsUndelivered()) << "the end of the exchange takes it at once";
  EXPECT_EQ(delivery.BeginDelivery(kStart + milliseconds(2)), std::string("<html>\0x", 8));
  EXPECT_FALSE(delivery.HoldsUndelivered());
}

TEST(BodyDeliveryTest, ALaterPieceWaitsForTheIntervalOrTwiceTheLastDeliverysCost) {
  const struct {
    const char* name;
    milliseconds cost;      // of the first delivery
    milliseconds asked_at;  // after the first delivery ended
    Action action;
    milliseconds until;  // after the first delivery ended, for WaitUntil; else 0
  } rows[] = {
      {"quick delivery, within the interval", milliseconds(5), milliseconds(99), Action::WaitUntil,
       milliseconds(100)},
      {"quick delivery, at the interval", milliseconds(5), milliseconds(100), Action::DeliverNow,
       milliseconds(0)},
      {"slow delivery, after the interval", milliseconds(80), milliseconds(120), Action::WaitUntil,
       milliseconds(160)},
      {"slow delivery, at twice its cost", milliseconds(80), milliseconds(160), Action::DeliverNow,
       milliseconds(0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    BodyDelivery delivery;
    delivery.Receive("first");
    delivery.BeginDelivery(kStart);
    const Clock::time_point end = kStart + row.cost;
    delivery.EndDelivery(end);
    delivery.Receive("second");
    const BodyDelivery::Plan plan = delivery.PlanAt(end + row.asked_at);
    EXPECT_EQ(plan.action, row.action);
    if (row.action == Action::WaitUntil) {
      EXPECT_EQ(plan.until, end + row.until);
    }
  }
}

}  // namespace
