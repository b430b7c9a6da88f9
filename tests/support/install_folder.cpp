#include "support/install_folder.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <fstream>
#include <iterator>

#include "support/wait.h"

namespace fs = std::filesystem;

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

TempInstallFolder::TempInstallFolder() {
  const fs::path assets = KELVORANT_ASSETS_DIR;
  fs::copy(assets / "config", Path() / "config", fs::copy_options::recursive);
  fs::copy(assets / "Readme!.txt", Path() / "Readme!.txt");
  fs::create_directory(Path() / "imgs");
  const fs::path generated_imgs = fs::path(KELVORANT_GENERATED_ASSETS_DIR) / "imgs";
  if (fs::exists(generated_imgs)) {
    fs::copy(generated_imgs, Path() / "imgs", fs::copy_options::recursive);
  }
  fs::create_directory(Path() / "Bookmarks");
}

void TempInstallFolder::WriteBytes(const std::string& relative,
                                   const std::vector<unsigned char>& bytes) const {
  std::ofstream out(Path() / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> TempInstallFolder::ReadBytes(const std::string& relative) const {
  std::ifstream in(Path() / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
