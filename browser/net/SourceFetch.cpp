#include "browser/net/SourceFetch.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

#include "browser/net/CurlLibrary.h"
#include "platform/errors.h"

namespace {
using Clock = BodyDelivery::Clock;

enum class Stage { HostResolved, RequestSent, Finished };

// libcurl must be set up once, on one thread, before any transfer.
void InitialiseCurlOnce() {
  static const bool initialised = [] {
    if (Curl().global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw platform::Exception("The HTTP client could not be started");
    }
    return true;
  }();
  (void)initialised;
}
}  // namespace

class SourceFetch::Transfer : public wxEvtHandler {
 public:
  Transfer(std::string address, FetchEvents& events, FetchLimits limits)
      : address_(std::move(address)), events_(events), limits_(limits) {
    InitialiseCurlOnce();
    multi_ = Curl().multi_init();
    easy_ = Curl().easy_init();
    if (!multi_ || !easy_) throw platform::Exception(kOutOfMemoryText);
    timer_.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Drain(); });
  }

  ~Transfer() override {
    StopWorker();
    if (worker_.joinable()) worker_.join();
    timer_.Stop();
    Curl().easy_cleanup(easy_);
    Curl().multi_cleanup(multi_);
  }

  bool Run() {
    worker_ = std::thread([this] { Work(); });
    // The loop that is running now (the program's, or a modal one) goes on
    // dispatching; each round ends when the toolkit has handled one event.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    std::optional<wxGUIEventLoop> own_loop;
    std::optional<wxEventLoopActivator> activate;
    if (!loop) {
      own_loop.emplace();
      activate.emplace(&*own_loop);
      loop = &*own_loop;
    }
    while (!done_) {
      loop->Dispatch();
      wxTheApp->ProcessPendingEvents();
    }
    timer_.Stop();
    worker_.join();
    if (abandoned_) return false;
    if (error_) std::rethrow_exception(error_);
    return true;
  }

  void Abandon() {
    abandoned_ = true;
    done_ = true;
    StopWorker();
  }

 private:
  // --- worker thread ---

  void Work() {
    Curl().SetOption(easy_, CURLOPT_URL, address_.c_str());
    // Only the web's own protocols, typed or redirected: a typed file: or a
    // redirect to one must not read local files into the pane.
    Curl().SetOption(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().SetOption(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().SetOption(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().SetOption(easy_, CURLOPT_MAXREDIRS, limits_.max_redirects);
    // The system's certificate store, always; there is no way around it.
    Curl().SetOption(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().SetOption(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().SetOption(easy_, CURLOPT_CONNECTTIMEOUT, limits_.connect_timeout_seconds);
    Curl().SetOption(easy_, CURLOPT_LOW_SPEED_LIMIT, limits_.low_speed_bytes);
    Curl().SetOption(easy_, CURLOPT_LOW_SPEED_TIME, limits_.low_speed_seconds);
    // No proxy, whatever the environment says: the program takes no
    // configuration from it.
    Curl().SetOption(easy_, CURLOPT_PROXY, "");
    Curl().SetOption(easy_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    Curl().SetOption(easy_, CURLOPT_USERAGENT, "Kelvorant/1.6");
    Curl().SetOption(easy_, CURLOPT_NOSIGNAL, 1L);
    Curl().SetOption(easy_, CURLOPT_ERRORBUFFER, error_buffer_);
    Curl().SetOption(easy_, CURLOPT_WRITEFUNCTION, &Transfer::ReceiveBody);
    Curl().SetOption(easy_, CURLOPT_WRITEDATA, this);
    Curl().SetOption(easy_, CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeaderLine);
    Curl().SetOption(easy_, CURLOPT_HEADERDATA, this);
    Curl().SetOption(easy_, CURLOPT_SOCKOPTFUNCTION, &Transfer::SocketCreated);
    Curl().SetOption(easy_, CURLOPT_SOCKOPTDATA, this);
    // The debug records are the only place libcurl tells that the request has
    // gone out; with a callback set, verbose mode prints nothing.
    Curl().SetOption(easy_, CURLOPT_DEBUGFUNCTION, &Transfer::Traffic);
    Curl().SetOption(easy_, CURLOPT_DEBUGDATA, this);
    Curl().SetOption(easy_, CURLOPT_VERBOSE, 1L);

    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    Curl().multi_add_handle(multi_, easy_);
    int running = 1;
    while (!stop_) {
      if (Curl().multi_perform(multi_, &running) != CURLM_OK) {
        result = CURLE_OUT_OF_MEMORY;
        break;
      }
      int queued = 0;
      if (CURLMsg* message = Curl().multi_info_read(multi_, &queued)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
        break;
      }
      if (!running) break;
      Curl().multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    Curl().multi_remove_handle(multi_, easy_);

    std::lock_guard<std::mutex> lock(mutex_);
    result_ = result;
    Curl().easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status_);
    curl_off_t connect_time = 0;
    Curl().easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &connect_time);
    connected_ = connect_time > 0;
    char* url = nullptr;
    Curl().easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url);
    if (url) effective_url_ = url;
    stages_.push_back(Stage::Finished);
    WakeUserInterface();
  }

  static size_t ReceiveBody(char* data, size_t size, size_t count, void* self) {
    return static_cast<Transfer*>(self)->TakeBody(data, size * count);
  }

  // Holds a piece for the user-interface thread. Returning less than `bytes`
  // makes libcurl end the transfer with a write error, whose reason is
  // recorded here.
  size_t TakeBody(const char* data, size_t bytes) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The transfer waits here while a delivery's worth has not been
    // delivered: the rest stays in the network's buffers, not in memory.
    delivered_.wait(lock, [this] { return stop_ || undelivered_ < kMostUndeliveredBytes; });
    if (stop_) return 0;
    const size_t kept = std::min(bytes, limits_.max_body_bytes - received_);
    try {
      incoming_.append(data, kept);
    } catch (const std::bad_alloc&) {
      out_of_memory_ = true;
      return 0;
    }
    received_ += kept;
    undelivered_ += kept;
    lock.unlock();
    WakeUserInterface();
    if (kept < bytes) {
      body_too_large_ = true;
      return 0;
    }
    return bytes;
  }

  static int SocketCreated(void* self, curl_socket_t, curlsocktype) {
    static_cast<Transfer*>(self)->PostStage(Stage::HostResolved);
    return CURL_SOCKOPT_OK;
  }

  // Each line of each response header, the blank line that ends it included.
  static size_t ReceiveHeaderLine(char* line, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    transfer->header_bytes_ += bytes;
    if (transfer->header_bytes_ > kMostResponseHeaderBytes) {
      transfer->header_too_large_ = true;
      return 0;  // libcurl ends the transfer with a write error
    }
    const std::string_view text(line, bytes);
    const bool blank_line = text == "\r\n" || text == "\n";
    transfer->receiving_header_ = !blank_line;
    if (blank_line) transfer->header_bytes_ = 0;  // an interim or redirecting answer ended
    return bytes;
  }

  static int Traffic(CURL*, curl_infotype type, char*, size_t, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    if (type == CURLINFO_HEADER_OUT && !transfer->request_reported_) {
      transfer->request_reported_ = true;
      transfer->receiving_header_ = true;  // from now until its blank line
      transfer->header_bytes_ = 0;
      transfer->PostStage(Stage::RequestSent);
    } else if (type == CURLINFO_HEADER_IN) {
      transfer->request_reported_ = false;  // the next request out is a new one
    }
    return 0;
  }

  void PostStage(Stage stage) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stages_.push_back(stage);
    }
    WakeUserInterface();
  }

  // One queued call at a time: the user-interface thread takes everything that
  // has piled up when it comes.
  void WakeUserInterface() {
    if (!wake_pending_.exchange(true)) CallAfter([this] { Drain(); });
  }

  void StopWorker() {
    {
      // Under the lock, so a TakeBody about to wait sees it.
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    delivered_.notify_all();
    Curl().multi_wakeup(multi_);
  }

  // --- user-interface thread ---

  void Drain() {
    if (done_) return;
    if (in_event_) {
      // An event handler is running a nested loop of its own; come back once
      // it has returned rather than delivering inside it.
      timer_.StartOnce(10);
      return;
    }
    wake_pending_ = false;
    std::vector<Stage> stages;
    try {
      std::lock_guard<std::mutex> lock(mutex_);
      stages.swap(stages_);
      delivery_.Receive(incoming_);
      incoming_.clear();
    } catch (const std::bad_alloc&) {
      Fail(std::make_exception_ptr(platform::Exception(kOutOfMemoryText)));
    }
    for (Stage stage : stages) {
      switch (stage) {
        case Stage::HostResolved:
          Raise([this] { events_.HostResolved(); });
          break;
        case Stage::RequestSent:
          Raise([this] { events_.RequestSent(); });
          break;
        case Stage::Finished:
          Finish();
          return;
      }
    }
    const Clock::time_point now = Clock::now();
    const BodyDelivery::Plan plan = delivery_.PlanAt(now);
    switch (plan.action) {
      case BodyDelivery::Plan::Action::Nothing:
        break;
      case BodyDelivery::Plan::Action::DeliverNow:
        Deliver();
        break;
      case BodyDelivery::Plan::Action::WaitUntil:
        if (!timer_.IsRunning()) {
          const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(plan.until - now);
          timer_.StartOnce(static_cast<int>(wait.count()) + 1);
        }
        break;
    }
  }

  void Deliver() {
    const std::string_view body = delivery_.BeginDelivery(Clock::now());
    Raise([this, body] { events_.BodyReceived(body, delivery_.Serial()); });
    delivery_.EndDelivery(Clock::now());
    {
      std::lock_guard<std::mutex> lock(mutex_);
      undelivered_ -= body.size() - delivered_size_;
    }
    delivered_size_ = body.size();
    delivered_.notify_all();
  }

  void Finish() {
    timer_.Stop();
    // Whatever arrived is shown, also when the exchange then failed.
    if (delivery_.HoldsUndelivered()) Deliver();
    CURLcode result;
    long status;
    bool connected;
    std::string url;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      result = result_;
      status = status_;
      connected = connected_;
      url = effective_url_;
    }
    switch (result) {
      case CURLE_OK:
        if (status >= 200 && status < 300) Raise([this] { events_.Succeeded(); });
        break;
      case CURLE_COULDNT_RESOLVE_HOST:
        Raise([this] { events_.InvalidHost(); });
        Fail(ErrorFor(result));
        break;
      case CURLE_COULDNT_CONNECT:
        Raise([this] { events_.ConnectionFailed(); });
        Fail(ErrorFor(result));
        break;
      case CURLE_OPERATION_TIMEDOUT:
        if (!connected) Raise([this] { events_.ConnectionFailed(); });
        Fail(ErrorFor(result));
        break;
      case CURLE_UNSUPPORTED_PROTOCOL:
        Fail(std::make_exception_ptr(
            platform::Exception(kOnlyWebAddressesText + (url.empty() ? address_ : url))));
        break;
      default:
        Fail(ErrorFor(result));
        break;
    }
    done_ = true;
  }

  std::exception_ptr ErrorFor(CURLcode result) {
    if (result == CURLE_WRITE_ERROR && out_of_memory_) {
      return std::make_exception_ptr(platform::Exception(kOutOfMemoryText));
    }
    // libcurl refuses a header line longer than it takes (100 KiB) as running
    // out of memory.
    if (header_too_large_ ||
        (result == CURLE_OUT_OF_MEMORY && receiving_header_ && !out_of_memory_)) {
      return std::make_exception_ptr(platform::Exception(kHeaderTooLargeText));
    }
    if (result == CURLE_WRITE_ERROR && body_too_large_) {
      return std::make_exception_ptr(platform::Exception(
          kBodyTooLargeText + std::to_string(limits_.max_body_bytes >> 20) + kBodyTooLargeEndText));
    }
    // Stopped on purpose: the reason is already recorded.
    if (result == CURLE_ABORTED_BY_CALLBACK) return nullptr;
    const std::string detail = error_buffer_[0] ? error_buffer_ : Curl().easy_strerror(result);
    return std::make_exception_ptr(platform::Exception(detail));
  }

  // Runs one event unless the fetch has already failed or been given up; an
  // exception from it stops the transfer and becomes the fetch's error.
  template <typename Event>
  void Raise(Event event) {
    if (error_ || abandoned_) return;
    in_event_ = true;
    try {
      event();
    } catch (...) {
      Fail(std::current_exception());
    }
    in_event_ = false;
  }

  void Fail(std::exception_ptr error) {
    if (!error || error_) return;
    error_ = error;
    StopWorker();
  }

  const std::string address_;
  FetchEvents& events_;
  const FetchLimits limits_;
  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  std::thread worker_;
  char error_buffer_[CURL_ERROR_SIZE] = {};

  // Shared between the threads.
  std::mutex mutex_;
  std::vector<Stage> stages_;
  std::string incoming_;               // body bytes the user-interface thread has not taken yet
  std::condition_variable delivered_;  // undelivered_ fell, or stop_ was set
  size_t received_ = 0;                // body bytes kept, up to max_body_bytes
  size_t undelivered_ = 0;             // of those, not yet delivered
  CURLcode result_ = CURLE_OK;
  long status_ = 0;
  bool connected_ = false;
  std::string effective_url_;
  std::atomic<bool> wake_pending_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> out_of_memory_{false};
  std::atomic<bool> body_too_large_{false};
  std::atomic<bool> header_too_large_{false};
  // Worker thread only until the worker has ended.
  bool request_reported_ = false;
  bool receiving_header_ = false;  // a request has gone out, its answer's header not ended
  size_t header_bytes_ = 0;        // of the answer's header so far

  // User-interface thread only.
  wxTimer timer_;
  BodyDelivery delivery_;
  size_t delivered_size_ = 0;  // of the body, by the last delivery
  bool in_event_ = false;
  bool done_ = false;
  bool abandoned_ = false;
  std::exception_ptr error_;
};

SourceFetch::SourceFetch(std::string address, FetchEvents& events, FetchLimits limits)
    : transfer_(std::make_unique<Transfer>(std::move(address), events, limits)) {}

SourceFetch::~SourceFetch() = default;

bool SourceFetch::Run() { return transfer_->Run(); }

void SourceFetch::Abandon() { transfer_->Abandon(); }
