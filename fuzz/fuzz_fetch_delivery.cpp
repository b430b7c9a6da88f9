// The fetcher's body delivery: pieces of any sizes arriving at any times, the
// caller taking any time over each delivery, the timer waking late. Every
// delivery is the whole body received so far, byte for byte (so a prefix of
// the next and of the final body), never empty and never a repeat; when the
// exchange ends the complete body has been delivered, by a last delivery if
// not before, and nothing is left to deliver. Every delivery but that last one
// keeps the pacing for the times fed in: the first at once, later ones no
// sooner than the interval and twice the previous delivery's cost after it
// ended; a wait names exactly that time. The pane shows the complete body as
// UTF-8 the toolkit takes, with one symbol for null per NUL byte, and reads
// back every byte.
#include <fuzzer/FuzzedDataProvider.h>
#include <glib.h>

#include <algorithm>
#include <optional>

#include "browser/browserwindow/SourcePaneText.h"
#include "browser/net/BodyDelivery.h"
#include "fuzz/fuzz_support.h"

namespace {

using Clock = BodyDelivery::Clock;
using Plan = BodyDelivery::Plan;
using std::chrono::milliseconds;

// Stands where the fetcher's user-interface thread does: takes what has
// arrived when woken, follows the plan and keeps one timer. All times come
// from the fuzzer's input.
class FetcherLoop {
 public:
  FetcherLoop(FuzzedDataProvider& input, Clock::time_point start) : input_(input), now_(start) {}

  // The clock moves on by `step`; a timer due within it wakes the loop first.
  void Pass(Clock::duration step) {
    const Clock::time_point target = now_ + step;
    while (timer_ && *timer_ <= target) {
      now_ = std::max(now_, *timer_);
      timer_.reset();
      Wake();
    }
    now_ = std::max(now_, target);
  }

  void Arrive(const std::string& piece) {
    received_ += piece;
    delivery_.Receive(piece);
    Wake();
  }

  // Woken with nothing new (another stage of the exchange).
  void Wake() {
    const Plan plan = delivery_.PlanAt(now_);
    const bool undelivered = received_.size() != delivered_size_;
    switch (plan.action) {
      case Plan::Action::Nothing:
        FUZZ_CHECK(!undelivered);
        break;
      case Plan::Action::DeliverNow:
        FUZZ_CHECK(undelivered);
        if (deliveries_ > 0) FUZZ_CHECK(now_ >= NextDue());
        Deliver();
        break;
      case Plan::Action::WaitUntil:
        // The first piece never waits; a later one waits exactly as long as
        // the pacing asks, never for a time already past.
        FUZZ_CHECK(undelivered && deliveries_ > 0);
        FUZZ_CHECK(plan.until == NextDue() && plan.until > now_);
        if (!timer_) timer_ = plan.until + milliseconds(input_.ConsumeIntegral<uint8_t>());
        break;
    }
  }

  // The exchange has ended: what is left goes at once, whatever the time.
  void Finish() {
    timer_.reset();
    FUZZ_CHECK(delivery_.HoldsUndelivered() == (received_.size() != delivered_size_));
    if (delivery_.HoldsUndelivered()) Deliver();
    FUZZ_CHECK(!delivery_.HoldsUndelivered());
    FUZZ_CHECK(delivery_.PlanAt(now_ + milliseconds(1000)).action == Plan::Action::Nothing);
    FUZZ_CHECK(delivered_size_ == received_.size());
    FUZZ_CHECK(deliveries_ > 0 || received_.empty());
  }

  const std::string& Received() const { return received_; }

 private:
  Clock::time_point NextDue() const {
    return last_end_ + std::max<Clock::duration>(kDeliveryInterval, 2 * (last_end_ - last_start_));
  }

  void Deliver() {
    last_start_ = now_;
    const std::string_view body = delivery_.BeginDelivery(now_);
    FUZZ_CHECK(body == received_);
    FUZZ_CHECK(body.size() > delivered_size_);  // neither empty nor a repeat
    delivered_size_ = body.size();
    ++deliveries_;
    // The caller takes its time over the body.
    now_ += milliseconds(input_.ConsumeIntegral<uint8_t>());
    last_end_ = now_;
    delivery_.EndDelivery(now_);
  }

  FuzzedDataProvider& input_;
  BodyDelivery delivery_;
  Clock::time_point now_;
  std::optional<Clock::time_point> timer_;
  std::string received_;
  size_t delivered_size_ = 0;
  size_t deliveries_ = 0;
  Clock::time_point last_start_{};
  Clock::time_point last_end_{};
};

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++count;
  return count;
}

void CheckPaneText(const std::string& body) {
  const std::string pane = PaneUtf8FromAnsi(body.data(), body.size());
  // The toolkit's text buffer takes valid UTF-8 holding no NUL byte; GLib's
  // check refuses both.
  FUZZ_CHECK(g_utf8_validate(pane.data(), static_cast<gssize>(pane.size()), nullptr));
  FUZZ_CHECK(Count(pane, "\xE2\x90\x80") ==
             static_cast<size_t>(std::count(body.begin(), body.end(), '\0')));
  FUZZ_CHECK(AnsiFromPaneUtf8(pane.data(), pane.size()) == body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // The steady clock counts from an arbitrary point (the machine's start).
  const Clock::time_point start{
      std::chrono::nanoseconds(input.ConsumeIntegralInRange<int64_t>(0, int64_t{1} << 60))};
  FetcherLoop loop(input, start);
  for (int event = 0; event < 256 && input.remaining_bytes() > 0; ++event) {
    loop.Pass(milliseconds(input.ConsumeIntegral<uint8_t>()));
    if (input.ConsumeBool()) {
      loop.Arrive(input.ConsumeRandomLengthString(1024));
    } else {
      loop.Wake();
    }
  }
  loop.Pass(milliseconds(input.ConsumeIntegral<uint8_t>()));
  loop.Finish();
  CheckPaneText(loop.Received());
  return 0;
}
