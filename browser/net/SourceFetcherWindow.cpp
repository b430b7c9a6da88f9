/*
 * Turns the typed address into a running fetch and shows its progress in the caption. OK, or Enter
 * in the box, leads to Fetch(), which stays in Run()'s nested event loop while the fetch's events
 * call back into this window on the same thread. That loop still handles clicks, so Fetch() calls
 * can stack up; running_fetches_ lists their SourceFetch objects, so that closing the window can
 * stop them.
 */
#include "browser/net/SourceFetcherWindow.h"

#include <algorithm>

#include "browser/core/AddressParts.h"
#include "platform/accessibility.h"
#include "platform/ansi.h"

namespace {
// The address a caption names: the box's, without a user name and password.
std::string CaptionAddress(const wxTextCtrl* box) {
  return WithoutCredentials(platform::FromWx(box->GetValue()));
}
}  // namespace

SourceFetcherWindow::SourceFetcherWindow(PageHost& page)
    : platform::Form(kSourceFetcherCaption, platform::kDefaultPlace, wxSize(474, 70),
                     platform::Border::Fixed, true),
      page_(page) {
  platform::GraphicSurface* s = Surface();
  from_label_ = new wxStaticText(s, wxID_ANY, "From:", wxPoint(8, 8));
  address_box_ = new wxTextCtrl(s, wxID_ANY, "http://", wxPoint(8, 32), wxSize(345, 21));
  ok_button_ = new wxButton(s, wxID_ANY, "OK", wxPoint(368, 30), wxSize(75, 25));
  platform::NameControl(address_box_, "From");
  address_box_->Bind(wxEVT_KEY_DOWN, &SourceFetcherWindow::AddressBoxKeyDown, this);
  ok_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Fetch(); });
}

SourceFetcherWindow::~SourceFetcherWindow() { AbandonFetches(); }

bool SourceFetcherWindow::Destroy() {
  AbandonFetches();
  return platform::Form::Destroy();
}

// The pointers lead to locals of Fetch() calls still on the stack, whose Run() then returns false.
// Clearing the list leaves nothing to do when the destructor calls this again after Destroy().
void SourceFetcherWindow::AbandonFetches() {
  for (SourceFetch* fetch : running_fetches_) fetch->Abandon();
  running_fetches_.clear();
}

void SourceFetcherWindow::HandleShow() { SetCaption(kSourceFetcherCaption); }

void SourceFetcherWindow::AddressBoxKeyDown(wxKeyEvent& event) {
  event.Skip();  // the key reaches the box as usual
  const int key = event.GetKeyCode();
  if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) return;
  // Enter clicks OK, as the mouse would.
  wxCommandEvent click(wxEVT_BUTTON, ok_button_->GetId());
  click.SetEventObject(ok_button_);
  ok_button_->HandleWindowEvent(click);
}

void SourceFetcherWindow::Fetch() {
  SourceFetch fetch(platform::FromWx(address_box_->GetValue()), *this, fetch_limits_);
  running_fetches_.push_back(&fetch);
  bool ended_by_itself = false;
  try {
    ended_by_itself = fetch.Run();
  } catch (...) {
    std::erase(running_fetches_, &fetch);
    throw;  // the caption keeps what the last event set
  }
  // Given up because the window is going: touch nothing of it.
  if (!ended_by_itself) return;
  // Also reached after an error status such as 404, which Run() does not count as a failure. After
  // a 2xx answer this replaces the caption Succeeded() has just set.
  std::erase(running_fetches_, &fetch);
  SetCaption("Fetching source from: " + CaptionAddress(address_box_));
}

void SourceFetcherWindow::HostResolved() { SetCaption("Host Resolved..."); }

void SourceFetcherWindow::InvalidHost() {
  SetCaption("Invalid host: " + CaptionAddress(address_box_));
}

void SourceFetcherWindow::ConnectionFailed() {
  SetCaption("Faild to connect to: " + CaptionAddress(address_box_));
}

void SourceFetcherWindow::RequestSent() { SetCaption("Packet sent..."); }

// Runs once per delivery, so every step repeats as the body grows; the serial tells the pane that
// the longer text continues the same body.
void SourceFetcherWindow::BodyReceived(std::string_view body_so_far, uint64_t body_serial) {
  page_.SetGrowingSourceText(body_so_far, body_serial);
  page_.BringSourcePaneToFront();
  Hide();
  page_.ShowPage();
  SetCaption(kSourceFetcherCaption);
  page_.SetPageCaption("");
}

void SourceFetcherWindow::Succeeded() { SetCaption(kSourceFetcherCaption); }
