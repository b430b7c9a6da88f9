/*
 * Keeps one list box stretched over the form's whole client area.
 */
#include "browser/tools/Unit5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5()
    : platform::Form("History", wxPoint(414, 130), wxSize(313, 297),
                     platform::Border::SizeableMaximize, true) {
  ListBox1 = new wxListBox(Surface(), wxID_ANY, wxPoint(0, 0), GetClientSize());
  // Bound after ListBox1 exists, so the handler has a list to resize.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    ListBox1->SetSize(GetClientSize());
  });
}
