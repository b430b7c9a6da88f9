#include "browser/tools/HistoryWindow.h"

#include "browser/core/AddressParts.h"
#include "browser/core/StateFiles.h"
#include "browser/tools/LayoutFont.h"
#include "platform/accessibility.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"

HistoryWindow::HistoryWindow(BrowserState& state, std::function<void()> close_program)
    : platform::Form("History", wxPoint(414, 130), wxSize(313, 297),
                     platform::Border::SizeableMaximize, true),
      state_(state),
      close_program_(std::move(close_program)) {
  history_list_ = new wxListBox(Surface(), wxID_ANY, wxPoint(0, 0), GetClientSize());
  // Rows of the layout's height: at the desktop's default font they are
  // nearly twice as tall and long addresses run off the list's edge.
  history_list_->SetFont(LayoutFont());
  platform::NameControl(history_list_, "History");
  // Made after the list, so it lies over the list's corner.
  clear_button_ = new wxButton(Surface(), wxID_ANY, "Clear", wxPoint(248, 280), wxSize(65, 17));
  clear_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClearHistory(); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    LayoutControls();
  });
  LayoutControls();
}

void HistoryWindow::HandleShow() {
  history_list_->Clear();
  // An entry's line ends and other control characters are its own bytes,
  // kept in the history file as they are; shown, a line end would draw the
  // entry on two lines (the second blank, like an entry of its own), and the
  // others as boxes, so the list leaves them out as captions do. A user name
  // and password that an earlier run kept in an entry are not shown either.
  for (const std::string& entry : state_.history) {
    if (!entry.empty()) {
      history_list_->Append(
          platform::WithoutControlCharacters(platform::AnsiToWide(WithoutCredentials(entry))));
    }
  }
}

void HistoryWindow::ClearHistory() {
  history_list_->Clear();
  ResetHistoryFile();
  state_.history.clear();
  state_.history_cleared = true;
  platform::ShowMessage("Please restart the browser!");
  close_program_();
}

void HistoryWindow::LayoutControls() {
  const wxSize client = GetClientSize();
  history_list_->SetSize(client);
  const wxSize button = clear_button_->GetSize();
  clear_button_->Move(client.x - button.x, client.y - button.y);
}
