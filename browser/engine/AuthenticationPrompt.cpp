/*
 * Turns the engine's authentication request into a modal box and hands the typed credentials back.
 * AnswerAuthentication takes a reference to the request and posts Ask to the event loop; Ask opens
 * the box through AskForCredentials, or queues itself if one is already open. When a box closes,
 * Ask answers its request and posts the next one waiting. The open flag and the queue are shared
 * by all windows of the process.
 */
#include "browser/engine/AuthenticationPrompt.h"

#include <webkit2/webkit2.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

#include "platform/accessibility.h"
#include "platform/ansi.h"
#include "platform/application.h"

namespace {

// Wide enough for a usual realm on a line or two, and never wider than the
// screen the parent is on.
constexpr int kTextWidth = 420;
constexpr int kRealmLines = 4;

int TextWidthOn(wxWindow* parent) {
  const int display = wxDisplay::GetFromWindow(parent);
  // A parent that is on no display is measured against the first one.
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  // A screen area 1024 wide gives 420, one 400 wide gives 320, and below 200 the width stays at
  // 120.
  return std::max(120, std::min(kTextWidth, area.width - 80));
}

}  // namespace

std::optional<Credentials> AskForCredentials(wxWindow* parent, const std::string& site,
                                             const std::string& realm) {
  wxDialog box(parent, wxID_ANY, kAuthenticationTitle);
  const int width = TextWidthOn(parent);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(&box, wxID_ANY, "The site asks for a user name and password:");
  heading->Wrap(width);
  column->Add(heading, 0, wxALL, 10);

  const auto shown = [](const std::string& utf8) {
    return platform::WithoutControlCharacters(platform::Utf8ToWide(utf8));
  };
  // The line break is added after the filtering, so it is not dropped with the control characters
  // of the two texts.
  const wxString said(shown(site) + L"\n" + shown(realm));
  auto* realm_box = new wxTextCtrl(&box, wxID_ANY, said, wxDefaultPosition,
                                   wxSize(width, box.GetCharHeight() * kRealmLines + 12),
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_BESTWRAP);
  platform::NameControl(realm_box, "Site");
  column->Add(realm_box, 0, wxLEFT | wxRIGHT, 10);

  auto* fields = new wxFlexGridSizer(2, 8, 8);
  fields->AddGrowableCol(1);
  fields->Add(new wxStaticText(&box, wxID_ANY, "User name:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* user = new wxTextCtrl(&box, wxID_ANY);
  platform::NameControl(user, "User name");
  fields->Add(user, 1, wxEXPAND);
  fields->Add(new wxStaticText(&box, wxID_ANY, "Password:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* password =
      new wxTextCtrl(&box, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
  platform::NameControl(password, "Password");
  fields->Add(password, 1, wxEXPAND);
  column->Add(fields, 0, wxEXPAND | wxALL, 10);

  column->Add(box.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  // Enter in a field logs in.
  if (auto* ok = dynamic_cast<wxButton*>(box.FindWindow(wxID_OK))) ok->SetDefault();
  box.SetSizerAndFit(column);
  box.CentreOnParent();
  // The read-only box was created before the fields, so the focus is put on the user name
  // explicitly.
  user->SetFocus();
  if (box.ShowModal() != wxID_OK) return std::nullopt;
  return Credentials{user->GetValue().utf8_string(), password->GetValue().utf8_string()};
}

namespace {

// One box at a time: a request that comes while a box is open (a second
// resource of the page, the site's answer to what was typed) waits its turn
// rather than opening a box inside the open one's loop.
struct Boxes {
  bool open = false;
  std::deque<std::function<void()>> waiting;
};

Boxes& OpenBoxes() {
  static Boxes boxes;
  return boxes;
}

void Ask(wxWindow* window, const std::shared_ptr<WebKitAuthenticationRequest>& held) {
  Boxes& boxes = OpenBoxes();
  if (boxes.open) {
    // The queued copy shares ownership of the request, which keeps it alive until its turn comes.
    boxes.waiting.push_back([window, held] { Ask(window, held); });
    return;
  }
  // Set before the box opens, since its modal loop goes on running posted calls and another Ask
  // can arrive from there.
  boxes.open = true;
  WebKitAuthenticationRequest* asked = held.get();
  // The engine may give no host or realm, and a std::string must not be built from a null pointer.
  const auto text = [](const char* utf8) { return std::string(utf8 != nullptr ? utf8 : ""); };
  const std::string site = text(webkit_authentication_request_get_host(asked)) + ":" +
                           std::to_string(webkit_authentication_request_get_port(asked));
  std::optional<Credentials> given;
  platform::RunGuarded([&] {
    given = AskForCredentials(window, site, text(webkit_authentication_request_get_realm(asked)));
  });
  // Without credentials this stays null, which tells the engine to go on without logging in.
  WebKitCredential* credential =
      given ? webkit_credential_new(given->user.c_str(), given->password.c_str(),
                                    WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION)
            : nullptr;
  webkit_authentication_request_authenticate(asked, credential);
  // The engine does not take over the credential, so it is freed here.
  if (credential != nullptr) webkit_credential_free(credential);
  boxes.open = false;
  if (!boxes.waiting.empty()) {
    std::function<void()> next = std::move(boxes.waiting.front());
    boxes.waiting.pop_front();
    // Posted rather than called, so this Ask returns before the next box opens and a long queue
    // does not nest calls. Only one is posted, as each Ask starts its successor.
    window->CallAfter(next);
  }
}

}  // namespace

bool AnswerAuthentication(wxWindow* window, WebKitAuthenticationRequest* request) {
  if (webkit_authentication_request_get_scheme(request) ==
      WEBKIT_AUTHENTICATION_SCHEME_CLIENT_CERTIFICATE_REQUESTED) {
    return false;  // the engine answers it without a certificate
  }
  // The extra reference lets the request be answered after this function has returned; it is
  // released when the last copy of the posted call is gone.
  std::shared_ptr<WebKitAuthenticationRequest> held(
      WEBKIT_AUTHENTICATION_REQUEST(g_object_ref(request)), g_object_unref);
  window->CallAfter([window, held] { Ask(window, held); });
  return true;
}
