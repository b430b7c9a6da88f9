#include "browser/browserwindow/FindRow.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "platform/accessibility.h"
#include "platform/application.h"

namespace {
// "Not found" stands out from the counter's usual text, dark enough to read
// on the row's light background.
const wxColour kNotFoundColour(164, 0, 0);
constexpr int kFieldWidth = 220;
constexpr int kNarrowestField = 100;
constexpr int kGap = 4;
}  // namespace

FindRow::FindRow(wxWindow* parent, WebBrowserControl& page, std::function<void()> on_close_pressed)
    : page_(page),
      panel_(new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE)) {
  field_ = new wxTextCtrl(panel_, wxID_ANY, "");
  previous_button_ = new wxButton(panel_, wxID_ANY, "Previous");
  next_button_ = new wxButton(panel_, wxID_ANY, "Next");
  counter_ = new wxStaticText(panel_, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  counter_->SetMinSize(wxSize(0, -1));
  close_button_ = new wxButton(panel_, wxID_ANY, "Close");
  // The row lies under the page, laid out by its sizer: its controls take
  // the theme's own heights, so their texts show whole.
  platform::UseNaturalSize(field_, wxSize(kFieldWidth, -1));
  for (wxButton* button : {previous_button_, next_button_, close_button_}) {
    platform::UseNaturalSize(button);
  }
  platform::NameControl(panel_, "Find in page");
  platform::NameControl(field_, "Find");

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(field_, 0, wxALIGN_CENTER_VERTICAL | wxALL, kGap);
  row->Add(previous_button_, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, kGap);
  row->Add(next_button_, 0, wxALIGN_CENTER_VERTICAL | wxALL, kGap);
  row->Add(counter_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2 * kGap);
  row->Add(close_button_, 0, wxALIGN_CENTER_VERTICAL | wxALL, kGap);
  panel_->SetSizer(row);
  panel_->Hide();

  field_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Search(); });
  field_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) {
      event.Skip();
      return;
    }
    Step(event.ShiftDown() ? FindStep::Previous : FindStep::Next);
  });
  previous_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Step(FindStep::Previous); });
  next_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Step(FindStep::Next); });
  close_button_->Bind(wxEVT_BUTTON,
                      [on_close_pressed = std::move(on_close_pressed)](wxCommandEvent&) {
                        if (on_close_pressed) on_close_pressed();
                      });
}

int FindRow::Height() const { return panel_->GetSizer()->GetMinSize().y; }

// In a narrow window the counter gives up its room first (cut short with an
// ellipsis), then the field, down to its narrowest, before any button is cut.
void FindRow::Place(const wxRect& bounds) {
  const int others = panel_->GetSizer()->GetMinSize().x - field_->GetMinSize().x;
  field_->SetMinSize(wxSize(std::clamp(bounds.width - others, kNarrowestField, kFieldWidth), -1));
  panel_->SetSize(bounds);
  panel_->Layout();
}

// A row opened again does not search its text at once: the page selecting
// the match would take the desktop's primary selection, and the field's text
// would lose its selection with it.
void FindRow::Open() {
  if (!open_) {
    open_ = true;
    panel_->Show();
    panel_->Raise();
  }
  field_->SetFocus();
  field_->SelectAll();
}

void FindRow::Close() {
  if (!open_) return;
  open_ = false;
  panel_->Hide();
  page_.FinishFind();
  searched_ = false;
  position_ = FindPosition{};
  ShowCounter();
}

void FindRow::Step(FindStep step) {
  if (!open_) return;
  // A text not searched since the row opened, or found nowhere when last
  // counted (the page may have it by now), is searched from the first match.
  if (!searched_ || (position_.counted && position_.total == 0)) {
    if (!field_->IsEmpty()) Search();
    return;
  }
  if (!CanStepFind(position_)) return;
  page_.Find(field_->GetValue().ToStdWstring(), step);
  position_ = StepFind(position_, step);
  ShowCounter();
}

void FindRow::CountMatches(int match_count, bool more) {
  // A count that comes after the row closed, or after its text was emptied,
  // belongs to no search shown.
  if (!open_ || !searched_) return;
  position_ = CountFind(position_, match_count, more);
  ShowCounter();
}

bool FindRow::HasFocus() const {
  for (wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent()) {
    if (w == panel_) return true;
  }
  return false;
}

void FindRow::Search() {
  if (!open_) return;
  position_ = StepFind(position_, FindStep::First);
  searched_ = !field_->IsEmpty();
  if (searched_) {
    page_.Find(field_->GetValue().ToStdWstring(), FindStep::First);
  } else {
    page_.FinishFind();
  }
  ShowCounter();
}

void FindRow::ShowCounter() {
  const std::string text = FindCounterText(position_);
  counter_->SetForegroundColour(position_.counted && position_.total == 0 ? kNotFoundColour
                                                                          : wxNullColour);
  counter_->SetLabel(text);
  panel_->Layout();
}
