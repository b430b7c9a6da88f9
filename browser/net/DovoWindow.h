// The dOVO settings window: packs a user name, a password, an action and a
// message into one address on the typed server and has the browser window
// load it. It does no networking of its own. The fields keep their texts for
// the run (the window is only ever hidden) and are never saved.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "browser/core/BrowserState.h"
#include "browser/core/WindowInterfaces.h"
#include "platform/form.h"

class DovoWindow : public platform::Form {
 public:
  DovoWindow(PageHost& page, BrowserState& state);

 private:
  // Send: loads the request address in the browser window and counts the
  // page as the Go command does, but writes neither the address box nor the
  // history. The password is registered as a secret first, so the address
  // shows masked wherever the program shows or stores it.
  void Send();
  void ShowHelp();

  wxStaticText* heading_label_;  // "dOVO"
  wxStaticText* user_label_;
  wxTextCtrl* user_box_;
  wxStaticText* password_label_;
  wxTextCtrl* password_box_;  // shows each character as "*"
  wxStaticText* action_label_;
  wxTextCtrl* action_box_;
  wxStaticText* message_label_;
  wxTextCtrl* message_box_;
  wxStaticText* server_label_;
  wxTextCtrl* server_box_;
  wxButton* send_button_;  // "Send"
  wxButton* help_button_;  // "?", takes no keyboard focus
  PageHost& page_;
  BrowserState& state_;
};

inline constexpr const char kDovoHelpText[] =
    "dOVO is a beta feature of Kelvorant, if you don\xb4t knov what it is, you will probably not "
    "need this feature!";
