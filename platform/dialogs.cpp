#include "platform/dialogs.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include "platform/ansi.h"

namespace platform {
namespace {
MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}
QuestionSink& Questions() {
  static QuestionSink sink;
  return sink;
}
wxString Caption() { return wxTheApp ? wxTheApp->GetAppName() : wxString(); }
// A box belongs to the window the user is working in: it stands over that
// window and gives the focus back to it when it closes, instead of bringing the
// main window up over it. Before any window of the program has the focus (a
// report during start-up), the main window.
wxWindow* Owner() {
  wxWindow* focus = wxWindow::FindFocus();
  wxWindow* active = focus ? wxGetTopLevelParent(focus) : nullptr;
  if (active && active->IsShown()) return active;
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}
}  // namespace

void ShowMessage(const std::string& text) {
  if (Sink()) {
    Sink()(text);
    return;
  }
  // The app name is the program file's name without extension ("Kelvorant b16").
  wxMessageDialog box(Owner(), ToWx(text), Caption(), wxOK);
  box.ShowModal();
}

bool AskYesNo(const std::string& text) { return Ask(text, "&Yes", "&No"); }

bool Ask(const std::string& text, const std::string& answer, const std::string& safe_answer) {
  if (Questions()) return Questions()(text);
  wxMessageDialog box(Owner(), ToWx(text), Caption(), wxYES_NO | wxNO_DEFAULT);
  box.SetYesNoLabels(ToWx(answer), ToWx(safe_answer));
  return box.ShowModal() == wxID_YES;
}

QuestionSink SetQuestionSink(QuestionSink sink) {
  QuestionSink previous = std::move(Questions());
  Questions() = std::move(sink);
  return previous;
}

MessageSink SetMessageSink(MessageSink sink) {
  MessageSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace platform
