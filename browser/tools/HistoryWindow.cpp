#include "browser/tools/HistoryWindow.h"

HistoryWindow::HistoryWindow()
    : platform::Form("History", wxPoint(414, 130), wxSize(313, 297),
                     platform::Border::SizeableMaximize, true) {
  history_list_ = new wxListBox(Surface(), wxID_ANY, wxPoint(0, 0), GetClientSize());
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    history_list_->SetSize(GetClientSize());
  });
}
