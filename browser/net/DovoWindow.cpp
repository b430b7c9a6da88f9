#include "browser/net/DovoWindow.h"

#include <gtk/gtk.h>

#include "browser/core/Secrets.h"
#include "browser/net/DovoAddress.h"
#include "platform/accessibility.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"

namespace {
constexpr int kLabelLeft = 16;
constexpr int kBoxLeft = 96;
constexpr int kBoxWidth = 161;
constexpr int kRowHeight = 32;
constexpr int kFirstRowTop = 56;
int RowTop(int row) { return kFirstRowTop + row * kRowHeight; }
}  // namespace

DovoWindow::DovoWindow(PageHost& page, BrowserState& state)
    : platform::Form("dOVO settings", platform::kDefaultPlace, wxSize(280, 261),
                     platform::Border::Fixed, true),
      page_(page),
      state_(state) {
  platform::GraphicSurface* s = Surface();
  // Room enough for the larger letters whatever the screen's resolution.
  heading_label_ = new wxStaticText(s, wxID_ANY, "dOVO", wxPoint(kLabelLeft, 10), wxSize(120, 30),
                                    wxST_NO_AUTORESIZE);
  wxFont heading_font = heading_label_->GetFont();
  // Characters 19 pixels high on a 96-dpi screen, where the other labels' are 11.
  heading_font.SetFractionalPointSize(19 * 72.0 / 96);
  heading_label_->SetFont(heading_font);

  // Rows top to bottom: user name, password, action, message, server. The
  // controls are made in the tab order: user name, password, action, Send,
  // server, message.
  user_label_ = new wxStaticText(s, wxID_ANY, "Username:", wxPoint(kLabelLeft, RowTop(0) + 3));
  password_label_ = new wxStaticText(s, wxID_ANY, "Password:", wxPoint(kLabelLeft, RowTop(1) + 3));
  action_label_ = new wxStaticText(s, wxID_ANY, "Action:", wxPoint(kLabelLeft, RowTop(2) + 3));
  message_label_ = new wxStaticText(s, wxID_ANY, "Message:", wxPoint(kLabelLeft, RowTop(3) + 3));
  server_label_ = new wxStaticText(s, wxID_ANY, "Server:", wxPoint(kLabelLeft, RowTop(4) + 3));
  const wxSize box(kBoxWidth, 21);
  user_box_ = new wxTextCtrl(s, wxID_ANY, "", wxPoint(kBoxLeft, RowTop(0)), box);
  password_box_ = new wxTextCtrl(s, wxID_ANY, "", wxPoint(kBoxLeft, RowTop(1)), box, wxTE_PASSWORD);
  // The toolkit's own mask is a bullet; the window shows "*".
  gtk_entry_set_invisible_char(GTK_ENTRY(password_box_->GetHandle()), '*');
  action_box_ = new wxTextCtrl(s, wxID_ANY, "", wxPoint(kBoxLeft, RowTop(2)), box);
  send_button_ =
      new wxButton(s, wxID_ANY, "Send", wxPoint(kBoxLeft, RowTop(5) + 6), wxSize(75, 25));
  server_box_ = new wxTextCtrl(s, wxID_ANY, "http://", wxPoint(kBoxLeft, RowTop(4)), box);
  message_box_ = new wxTextCtrl(s, wxID_ANY, "1", wxPoint(kBoxLeft, RowTop(3)), box);
  help_button_ =
      new wxButton(s, wxID_ANY, "?", wxPoint(kBoxLeft + 83, RowTop(5) + 6), wxSize(25, 25));
  // Each field by its label.
  platform::NameControl(user_box_, "Username");
  platform::NameControl(password_box_, "Password");
  platform::NameControl(action_box_, "Action");
  platform::NameControl(message_box_, "Message");
  platform::NameControl(server_box_, "Server");
  // A speed button: pressed with the mouse, never focused.
  help_button_->DisableFocusFromKeyboard();
  gtk_widget_set_can_focus(help_button_->GetHandle(), FALSE);

  send_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Send(); });
  help_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowHelp(); });
}

void DovoWindow::Send() {
  const DovoFields fields{
      platform::FromWx(server_box_->GetValue()), platform::FromWx(user_box_->GetValue()),
      platform::FromWx(password_box_->GetValue()), platform::FromWx(action_box_->GetValue()),
      platform::FromWx(message_box_->GetValue())};
  const std::string address = DovoRequestAddress(fields);
  RegisterSecret(kDovoPasswordLead, fields.password);
  page_.ShowPage();
  // The answer's address carries the password: the engine stores none of it.
  page_.NavigateWithoutStoring(platform::AnsiToWide(address));
  CountOne(state_.total_pages_visited);
  CountOne(state_.pages_this_run);
  Hide();
}

void DovoWindow::ShowHelp() { platform::ShowMessage(kDovoHelpText); }
