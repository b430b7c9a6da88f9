#include "platform/dialogs.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "platform/ansi.h"

namespace platform {
namespace {
MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}
}  // namespace

void ShowMessage(const std::string& text) {
  if (Sink()) {
    Sink()(text);
    return;
  }
  // The app name is the program file's name without extension ("Kelvorant b16").
  const wxString caption = wxTheApp ? wxTheApp->GetAppName() : wxString();
  wxMessageDialog box(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, ToWx(text), caption, wxOK);
  box.ShowModal();
}

MessageSink SetMessageSink(MessageSink sink) {
  MessageSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace platform
