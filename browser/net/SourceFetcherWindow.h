// The page-source fetcher: downloads a typed address itself, without the web
// control, and puts the raw body into the browser window's page-source pane.
// The window hides itself at the first piece of body, so the browser window
// with the filled pane comes forward.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "browser/core/WindowInterfaces.h"
#include "browser/net/SourceFetch.h"
#include "platform/form.h"

class SourceFetcherWindow : public platform::Form, private FetchEvents {
 public:
  explicit SourceFetcherWindow(PageHost& page);
  ~SourceFetcherWindow() override;
  // Gives up any fetch under way before the window goes.
  bool Destroy() override;

  // What each later fetch of this window allows.
  void SetFetchLimits(const FetchLimits& limits) { fetch_limits_ = limits; }

 protected:
  void HandleShow() override;

 private:
  // OK: fetches the address, waiting in a nested event loop until the
  // exchange has ended; an error goes on to the application-wide handler.
  void Fetch();
  void AddressBoxKeyDown(wxKeyEvent& event);
  void AbandonFetches();

  // The fetch's events, each a status caption or the delivery of the body.
  void HostResolved() override;
  void InvalidHost() override;
  void ConnectionFailed() override;
  void RequestSent() override;
  void BodyReceived(std::string_view body_so_far, uint64_t body_serial) override;
  void Succeeded() override;

  wxStaticText* from_label_;  // "From:"
  wxTextCtrl* address_box_;   // the address to fetch, as typed
  wxButton* ok_button_;       // "OK"
  FetchLimits fetch_limits_;

  // OK may be pressed again while a fetch runs; each waits in its own loop.
  std::vector<SourceFetch*> running_fetches_;
  PageHost& page_;
};

inline constexpr const char kSourceFetcherCaption[] = "Get source code of webpage";
