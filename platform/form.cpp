#include "platform/form.h"

#include <gtk/gtk.h>

#include <memory>

#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/menus.h"

namespace platform {
namespace {
long StyleFor(Border border) {
  switch (border) {
    case Border::Fixed:
      return wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
    case Border::FixedMinimize:
      return wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX;
    case Border::Sizeable:
      return wxDEFAULT_FRAME_STYLE;
    case Border::SizeableCloseOnly:
      return wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
    case Border::SizeableMaximize:
      return wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMAXIMIZE_BOX;
    case Border::None:
      return wxBORDER_NONE | wxFRAME_NO_TASKBAR;
  }
  return wxDEFAULT_FRAME_STYLE;
}

// A page's title may hold escape sequences and bells, which the desktop would
// pass on as they are to whatever shows the caption.
wxString CaptionText(const std::wstring& caption) {
  return wxString(WithoutControlCharacters(caption));
}
}  // namespace

Form::Form(const std::string& caption, wxPoint place, wxSize size, Border border, bool client_size)
    : wxFrame(nullptr, wxID_ANY, CaptionText(AnsiToWide(caption)), place,
              client_size ? wxDefaultSize : size, StyleFor(border)) {
  surface_ = new GraphicSurface(this);
  if (client_size) SetClientSize(size);
  Bind(wxEVT_CLOSE_WINDOW, &Form::HandleClose, this);
  // Shortcut keys reach the menus before the focused control sees them.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || wxGetTopLevelParent(focus) != this) focus = this;
    const int key = event.HasAnyModifiers() ? 0 : event.GetKeyCode();
    if (!RouteShortCut(focus, key)) event.Skip();
  });
  // A window shown and hidden again within one handler hears of its mapping
  // only after the hide, and wx then counts it as shown although it is not
  // on screen: the next Show would skip the show handler. GTK's own
  // visibility decides.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown() && !gtk_widget_get_visible(GetHandle())) wxWindowBase::Show(false);
  });
}

bool Form::Show(bool show) {
  const bool was_shown = IsShown();
  const bool changed = wxFrame::Show(show);
  if (show) Raise();  // showing a window also brings it to the front
  // The show handler is an event of its own: its error is reported and the
  // caller (a command that shows the window, or the start) goes on.
  if (show && !was_shown) RunGuarded([this] { HandleShow(); });
  return changed;
}

void Form::SetCaption(const std::string& caption) { SetCaption(AnsiToWide(caption)); }

void Form::SetCaption(const std::wstring& caption) { SetTitle(CaptionText(caption)); }

std::string Form::Caption() const { return FromWx(GetTitle()); }

void Form::HandleClose(wxCloseEvent& event) {
  if (event.CanVeto()) {
    event.Veto();
    Hide();
  } else {
    event.Skip();
  }
}

void AfterFirstPaint(wxWindow* window, std::function<void()> then) {
  auto pending = std::make_shared<std::function<void()>>(std::move(then));
  window->Bind(wxEVT_PAINT, [pending](wxPaintEvent& event) {
    event.Skip();  // the window paints as usual
    if (!*pending) return;
    std::function<void()> run = std::move(*pending);
    *pending = nullptr;
    wxTheApp->CallAfter([run] { RunGuarded(run); });
  });
}

}  // namespace platform
