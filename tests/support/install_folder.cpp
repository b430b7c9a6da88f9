#include "support/install_folder.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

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
  std::string pattern = (fs::temp_directory_path() / "kelvorant-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  const fs::path assets = KELVORANT_ASSETS_DIR;
  fs::copy(assets / "config", path_ / "config", fs::copy_options::recursive);
  fs::copy(assets / "Readme!.txt", path_ / "Readme!.txt");
  fs::create_directory(path_ / "imgs");
  const fs::path generated_imgs = fs::path(KELVORANT_GENERATED_ASSETS_DIR) / "imgs";
  if (fs::exists(generated_imgs))
    fs::copy(generated_imgs, path_ / "imgs", fs::copy_options::recursive);
  fs::create_directory(path_ / "Bookmarks");
  previous_ = fs::current_path();
  fs::current_path(path_);
}

TempInstallFolder::~TempInstallFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  // A test may leave a folder read-only; give the owner rights back first.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

void TempInstallFolder::WriteBytes(const std::string& relative,
                                   const std::vector<unsigned char>& bytes) const {
  std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> TempInstallFolder::ReadBytes(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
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
