#include "browser/net/SourceFetch.h"

#include <strings.h>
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

#include "browser/core/AddressParts.h"
#include "browser/net/CurlLibrary.h"
#include "platform/errors.h"

namespace {
using Clock = BodyDelivery::Clock;

enum class Stage { HostResolved, RequestSent, Finished };

// Whether the address is an http or https one.
bool IsWebAddress(const std::string& address) {
  return strncasecmp(address.c_str(), "http://", 7) == 0 ||
         strncasecmp(address.c_str(), "https://", 8) == 0;
}

// The host and port of a web address, without the user name and password it
// may hold.
std::string ServerOf(std::string_view address) {
  address.remove_prefix(address.find("://") + 3);
  address = address.substr(0, address.find_first_of("/?#"));
  if (const size_t at = address.rfind('@'); at != std::string_view::npos) {
    address.remove_prefix(at + 1);
  }
  return std::string(address);
}

// A setting and its name, for the error that says it was refused.
#define KELVORANT_NAMED(option) option, #option

// libcurl must be set up once, on one thread, before any transfer.
void InitialiseCurlOnce(const CurlLibrary& curl) {
  static const bool initialised = [&curl] {
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw platform::Exception("The HTTP client could not be started");
    }
    return true;
  }();
  (void)initialised;
}
}  // namespace

class SourceFetch::Transfer : public wxEvtHandler {
 public:
  Transfer(std::string address, FetchEvents& events, FetchLimits limits, const CurlLibrary& curl)
      : address_(std::move(address)), events_(events), limits_(limits), curl_(curl) {
    InitialiseCurlOnce(curl_);
    multi_ = curl_.multi_init();
    easy_ = curl_.easy_init();
    if (!multi_ || !easy_) throw platform::Exception(kOutOfMemoryText);
    timer_.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Drain(); });
  }

  ~Transfer() override {
    StopWorker();
    if (worker_.joinable()) worker_.join();
    timer_.Stop();
    curl_.easy_cleanup(easy_);
    curl_.multi_cleanup(multi_);
  }

  bool Run() {
    SetUp();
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
  // --- before the transfer, on the user-interface thread ---

  // Every setting must hold: a library that refused one would fetch without
  // it (any protocol, no certificate check, no time-out), so a refusal throws
  // before anything is sent.
  void SetUp() {
    Set(KELVORANT_NAMED(CURLOPT_URL), address_.c_str());
    // Only the web's own protocols, typed or redirected: a typed file: or a
    // redirect to one must not read local files into the pane.
    CURL_IGNORE_DEPRECATION(RestrictProtocols(KELVORANT_NAMED(CURLOPT_PROTOCOLS_STR),
                                              KELVORANT_NAMED(CURLOPT_PROTOCOLS));
                            RestrictProtocols(KELVORANT_NAMED(CURLOPT_REDIR_PROTOCOLS_STR),
                                              KELVORANT_NAMED(CURLOPT_REDIR_PROTOCOLS));)
    Set(KELVORANT_NAMED(CURLOPT_FOLLOWLOCATION), 1L);
    Set(KELVORANT_NAMED(CURLOPT_MAXREDIRS), limits_.max_redirects);
    // The system's certificate store, always; there is no way around it.
    Set(KELVORANT_NAMED(CURLOPT_SSL_VERIFYPEER), 1L);
    Set(KELVORANT_NAMED(CURLOPT_SSL_VERIFYHOST), 2L);
    Set(KELVORANT_NAMED(CURLOPT_CONNECTTIMEOUT), limits_.connect_timeout_seconds);
    Set(KELVORANT_NAMED(CURLOPT_LOW_SPEED_LIMIT), limits_.low_speed_bytes);
    Set(KELVORANT_NAMED(CURLOPT_LOW_SPEED_TIME), limits_.low_speed_seconds);
    // No proxy, whatever the environment says: the program takes no
    // configuration from it.
    Set(KELVORANT_NAMED(CURLOPT_PROXY), "");
    Set(KELVORANT_NAMED(CURLOPT_HTTP_VERSION), CURL_HTTP_VERSION_1_1);
    Set(KELVORANT_NAMED(CURLOPT_USERAGENT), "Kelvorant/1.6");
    Set(KELVORANT_NAMED(CURLOPT_NOSIGNAL), 1L);
    Set(KELVORANT_NAMED(CURLOPT_ERRORBUFFER), error_buffer_);
    Set(KELVORANT_NAMED(CURLOPT_WRITEFUNCTION), &Transfer::ReceiveBody);
    Set(KELVORANT_NAMED(CURLOPT_WRITEDATA), this);
    Set(KELVORANT_NAMED(CURLOPT_HEADERFUNCTION), &Transfer::ReceiveHeaderLine);
    Set(KELVORANT_NAMED(CURLOPT_HEADERDATA), this);
    Set(KELVORANT_NAMED(CURLOPT_SOCKOPTFUNCTION), &Transfer::SocketCreated);
    Set(KELVORANT_NAMED(CURLOPT_SOCKOPTDATA), this);
    // The debug records are the only place libcurl tells that the request has
    // gone out; with a callback set, verbose mode prints nothing.
    Set(KELVORANT_NAMED(CURLOPT_DEBUGFUNCTION), &Transfer::Traffic);
    Set(KELVORANT_NAMED(CURLOPT_DEBUGDATA), this);
    Set(KELVORANT_NAMED(CURLOPT_VERBOSE), 1L);
  }

  template <typename Value>
  void Set(CURLoption option, const char* name, Value value) {
    Check(curl_.SetOption(easy_, option, value), name);
  }

  // The allowed protocols as text, or as the bit mask that a library older
  // than the text form (libcurl 7.85) takes instead.
  void RestrictProtocols(CURLoption as_text, const char* text_name, CURLoption as_mask,
                         const char* mask_name) {
    const CURLcode code = curl_.SetOption(easy_, as_text, "http,https");
    if (code != CURLE_UNKNOWN_OPTION) return Check(code, text_name);
    Check(curl_.SetOption(easy_, as_mask, long{CURLPROTO_HTTP | CURLPROTO_HTTPS}), mask_name);
  }

  void Check(CURLcode code, const char* name) {
    if (code == CURLE_OK) return;
    throw platform::Exception(std::string(kSettingRefusedText) + name + ": " +
                              curl_.easy_strerror(code));
  }

  // --- worker thread ---

  void Work() {
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    curl_.multi_add_handle(multi_, easy_);
    int running = 1;
    while (!stop_) {
      if (curl_.multi_perform(multi_, &running) != CURLM_OK) {
        result = CURLE_OUT_OF_MEMORY;
        break;
      }
      int queued = 0;
      if (CURLMsg* message = curl_.multi_info_read(multi_, &queued)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
        break;
      }
      if (!running) break;
      curl_.multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    curl_.multi_remove_handle(multi_, easy_);

    std::lock_guard<std::mutex> lock(mutex_);
    result_ = result;
    curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status_);
    curl_off_t connect_time = 0;
    curl_.easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &connect_time);
    connected_ = connect_time > 0;
    char* url = nullptr;
    curl_.easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url);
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
    curl_.multi_wakeup(multi_);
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
      case CURLE_WEIRD_SERVER_REPLY: {
        // libcurl says "unsupported protocol" both of an address's scheme
        // and of an answer that is not HTTP/1.x: the address reached tells.
        const std::string reached = url.empty() ? address_ : url;
        if (!IsWebAddress(reached)) {
          // The report is shown and logged: the address goes without a password.
          Fail(std::make_exception_ptr(
              platform::Exception(kOnlyWebAddressesText + WithoutCredentials(reached))));
        } else {
          Fail(std::make_exception_ptr(platform::Exception(kNotHttpReplyText + ServerOf(reached) +
                                                           kNotHttpReplyEndText + Detail(result))));
        }
        break;
      }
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
    return std::make_exception_ptr(platform::Exception(Detail(result)));
  }

  // libcurl's description of how the transfer ended.
  std::string Detail(CURLcode result) const {
    return error_buffer_[0] ? error_buffer_ : curl_.easy_strerror(result);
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
  const CurlLibrary& curl_;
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

#undef KELVORANT_NAMED

SourceFetch::SourceFetch(std::string address, FetchEvents& events, FetchLimits limits)
    : SourceFetch(std::move(address), events, limits, Curl()) {}

SourceFetch::SourceFetch(std::string address, FetchEvents& events, FetchLimits limits,
                         const CurlLibrary& curl)
    : transfer_(std::make_unique<Transfer>(std::move(address), events, limits, curl)) {}

SourceFetch::~SourceFetch() = default;

bool SourceFetch::Run() { return transfer_->Run(); }

void SourceFetch::Abandon() { transfer_->Abandon(); }
