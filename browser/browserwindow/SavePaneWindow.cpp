/*
 * Builds a small fixed window in which the button's click and the release of Enter both lead to
 * SavePane. That method joins the name in the box with the text of the page host and hands both to
 * WritePaneFile. The page host is held by reference, so it must outlive the window.
 */
#include "browser/browserwindow/SavePaneWindow.h"

#include "browser/browserwindow/PaneFile.h"
#include "platform/accessibility.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"

SavePaneWindow::SavePaneWindow(const PageHost& page)
    : platform::Form("Name of file", wxPoint(324, 179), wxSize(180, 147), platform::Border::Fixed,
                     true),
      page_(page) {
  platform::GraphicSurface* s = Surface();
  name_label_ = new wxStaticText(s, wxID_ANY, "Save file as:", wxPoint(32, 29));
  name_box_ = new wxTextCtrl(s, wxID_ANY, "newFile.html", wxPoint(30, 52), wxSize(121, 21));
  ok_button_ = new wxButton(s, wxID_ANY, "OK!", wxPoint(48, 93), wxSize(75, 25));
  platform::NameControl(name_box_, "Save file as");
  name_box_->Bind(wxEVT_KEY_UP, &SavePaneWindow::NameBoxKeyUp, this);
  ok_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SavePane(); });
  name_box_->SetFocus();
}

// The source text is fetched at this moment, not when the window opens. WritePaneFile throws on
// failure, so the message and Close follow only a completed write.
void SavePaneWindow::SavePane() {
  WritePaneFile(platform::FromWx(name_box_->GetValue()), page_.SourceText());
  platform::ShowMessage("File saved as: " + platform::FromWx(name_box_->GetValue()));
  Close();
}

// Enter acts on its release, the way the OK button acts on a click.
void SavePaneWindow::NameBoxKeyUp(wxKeyEvent& event) {
  event.Skip();
  const int key = event.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) SavePane();
}
