/*
 * Puts the label inside a focusable host and routes both Enter and the accessibility action to
 * OnFollow, while focus changes switch the label's underline.
 */
#include "browser/tools/FocusableLink.h"

#include "platform/accessibility.h"
#include "platform/ansi.h"

FocusableLink::FocusableLink(wxWindow* parent, const wxString& text, const wxPoint& place,
                             const wxSize& size, long label_style)
    : wxWindow(parent, wxID_ANY, place, wxDefaultSize, wxBORDER_NONE) {
  // The host shows the parent's background, so the label looks as it would
  // on the parent itself.
  SetBackgroundColour(parent->GetBackgroundColour());
  label_ = new wxStaticText(this, wxID_ANY, text, RestingPlace(), size, label_style);
  SetSize(label_->GetSize() + wxSize(1, 1));

  // OnFollow is looked up when the link is followed, so the owner can set it after construction;
  // until then following does nothing.
  platform::ExposeLink(this, platform::FromWx(text), [this] {
    if (OnFollow) OnFollow();
  });

  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Shift+Enter and other modified Enters are skipped like any other key and do not follow the
    // link.
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers()) {
      event.Skip();  // Tab moves on
      return;
    }
    if (OnFollow) OnFollow();
  });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    // Skipping lets the toolkit's own focus handling run too.
    event.Skip();
    ShowFocusMark(true);
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    ShowFocusMark(false);
  });
}

void FocusableLink::ShowFocusMark(bool focused) {
  wxFont font = label_->GetFont();
  font.SetUnderlined(focused);
  label_->SetFont(font);
  label_->Refresh();
}
