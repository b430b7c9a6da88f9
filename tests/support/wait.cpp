#include "support/wait.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/window.h>

bool WaitFor(const std::function<bool()>& cond, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > deadline) return cond();
    PumpEvents(1);
    wxMilliSleep(2);
  }
  return true;
}

void PumpEvents(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    if (auto* loop = wxEventLoopBase::GetActive()) {
      while (loop->Pending()) loop->Dispatch();
    }
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
}

void FocusForTyping(wxWindow* control) {
  wxWindow* top = wxGetTopLevelParent(control);
  top->Raise();
  WaitFor([top] { return top->IsShownOnScreen(); });
  wxUIActionSimulator sim;
  sim.MouseMove(control->GetScreenRect().GetPosition() + wxPoint(3, 3));
  PumpEvents();
  control->SetFocus();
  WaitFor([control] { return wxWindow::FindFocus() == control; });
  PumpEvents();
}

void ClickControl(wxWindow* control) {
  WaitFor([control] { return control->IsShownOnScreen(); });
  wxGetTopLevelParent(control)->Raise();
  PumpEvents();
  wxUIActionSimulator sim;
  sim.MouseMove(control->GetScreenRect().GetPosition() + control->GetSize() / 2);
  PumpEvents();
  sim.MouseClick();
  PumpEvents();
}

bool SelectMenuBarItem(wxFrame* frame, const char* menu_title, const char* item) {
  wxMenuBar* bar = frame->GetMenuBar();
  if (!bar) return false;
  const int index = bar->FindMenu(wxString::FromUTF8(menu_title));
  if (index == wxNOT_FOUND) return false;
  wxMenu* menu = bar->GetMenu(index);
  const int id = menu->FindItem(wxString::FromUTF8(item));
  if (id == wxNOT_FOUND) return false;
  menu->SendEvent(id);
  PumpEvents();
  return true;
}
