#include "browser/mainwindow/Unit2.h"

#include <wx/datetime.h>

#include "browser/Program.h"
#include "browser/browserwindow/Unit1.h"
#include "browser/core/BrowserState.h"
#include "browser/core/ErrorReport.h"
#include "browser/core/StateFiles.h"
#include "browser/core/SurfClock.h"
#include "browser/core/Unit11.h"
#include "browser/mainwindow/BuiltinPictures.h"
#include "browser/net/Unit7.h"
#include "browser/tools/Unit3.h"
#include "browser/tools/Unit4.h"
#include "browser/tools/Unit5.h"
#include "browser/tools/Unit6.h"
#include "browser/tools/Unit8.h"
#include "browser/tools/Unit9.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

TForm2* Form2 = nullptr;

namespace {
constexpr int kClientWidth = 440;
constexpr int kClientHeight = 92;

}  // namespace

TForm2::TForm2()
    : platform::Form("Kelvorant Beta 1.6", wxPoint(308, 149), wxSize(kClientWidth, kClientHeight),
                     platform::Border::FixedMinimize, true) {
  Form2 = this;
  platform::GraphicSurface* s = Surface();
  Image1 = s->AddPicture(wxRect(0, 0, kClientWidth, kClientHeight));
  Image1->SetBitmap(builtin::BevelPanel(kClientWidth, kClientHeight));
  Button2 = s->AddPictureButton(wxRect(80, 64, 85, 25), builtin::BackButton(),
                                [this] { Button2Click(); });
  Button4 = s->AddPictureButton(wxRect(180, 64, 85, 25), builtin::StopButton(),
                                [this] { Button4Click(); });
  Button3 = s->AddPictureButton(wxRect(280, 64, 85, 25), builtin::ForwardButton(),
                                [this] { Button3Click(); });
  Image2 = s->AddPicture(wxRect(5, 40, 430, 20));
  Image2->SetBitmap(builtin::ProgressTrack());
  Image3 = s->AddPicture(wxRect(5, 40, 30, 20));
  Image3->SetBitmap(builtin::ProgressPointer());
  Button1 =
      s->AddPictureButton(wxRect(352, 8, 75, 21), builtin::GoButton(), [this] { Button1Click(); });
  Edit1 = new wxTextCtrl(s, wxID_ANY, "http://", wxPoint(8, 7), wxSize(329, 19));
  Edit1->Bind(wxEVT_KEY_UP, &TForm2::Edit1KeyUp, this);

  BuildMainMenu();
  SetClientSize(kClientWidth, kClientHeight);
  Edit1->SetFocus();

  Timer1.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Timer1Timer(); });
  Timer1.Start(1000);
  if (auto* app = dynamic_cast<platform::Application*>(wxTheApp)) {
    app->OnIdle = [this] { ApplicationEvents1Idle(); };
    app->OnMessage = [this] { ApplicationEvents1Message(); };
  }

  // Like any creation handler, an error here is reported and creation goes on
  // with what was set so far.
  platform::RunGuarded([this] { FormCreate(); });
}

TForm2::~TForm2() {
  if (auto* app = dynamic_cast<platform::Application*>(wxTheApp)) {
    app->OnIdle = nullptr;
    app->OnMessage = nullptr;
  }
  // Detached at start with menu state "1": the frame does not own it then.
  if (GetMenuBar() != MainMenu1) delete MainMenu1;
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::BuildMainMenu() {
  MainMenu1 = new wxMenuBar();
  auto* navigera1 = new wxMenu();
  Tillbaka1 = navigera1->Append(wxID_ANY, "Back");
  Frammt1 = navigera1->Append(wxID_ANY, "Forwad");
  Stop1 = navigera1->Append(wxID_ANY, "Stop");
  Uppdatera1 = navigera1->Append(wxID_ANY, "Refresh");
  MainMenu1->Append(navigera1, "Navigate");
  SetMenuBar(MainMenu1);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Button2Click(); }, Tillbaka1->GetId());
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Button3Click(); }, Frammt1->GetId());
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Button4Click(); }, Stop1->GetId());
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Uppdatera1Click(); }, Uppdatera1->GetId());
}

void TForm2::FormCreate() {
  BrowserState.InterfaceLevel = 0;
  BrowserState.MessageCount = 0;
  BrowserState.IdleCount = 0;
  BrowserState.TotalPagesVisited = 0;
  BrowserState.PagesThisRun = 0;
  BrowserState.SurfSeconds = 0;
  BrowserState.SurfMinutes = 0;
  BrowserState.SurfHours = 0;
  BrowserState.History.assign(1, std::string());
  BrowserState.TotalPagesVisited = ReadPageCount();
  ReadHistory(BrowserState.History);
  const SettingsBytes settings = ReadSettings();
  BrowserState.ShowBrowserAtStart = settings.show_browser;
  BrowserState.InterfaceLevel = LevelFromDigit(settings.level_digit);
  if (settings.menu_state == '1') {
    // The menu bar comes off for the whole run; its items then answer no keys.
    SetMenuBar(nullptr);
    SetClientSize(kClientWidth, kClientHeight);
  }
  LoadSkin();
}

void TForm2::LoadSkin() {
  Image1->LoadFromFile("imgs\\bgimg.bmp");
  Button2->LoadFromFile("imgs\\rew-but.bmp");
  Button4->LoadFromFile("imgs\\s-but.bmp");
  Button3->LoadFromFile("imgs\\f-but.bmp");
  Button1->LoadFromFile("imgs\\go-but.bmp");
}

void TForm2::FormShow() {
  if (BrowserState.ShowBrowserAtStart == '1') Form1->Show();
}

void TForm2::FormClose(wxCloseEvent& event) {
  try {
    FormCloseQuery();
  } catch (...) {
    platform::HandleCurrentException();
    // The window stays open and a later close runs the sequence again, unless
    // the user chooses to end now (or the system ends the session).
    if (event.CanVeto() && !platform::AskYesNo(kCloseAnywayQuestion)) {
      event.Veto();
      return;
    }
  }
  EndProgram();
}

void TForm2::FormCloseQuery() {
  Form1->Hide();
  Form3->Hide();
  Form4->Hide();
  Form5->Hide();
  Form6->Hide();
  Form7->Hide();
  Form8->Hide();
  Form9->Hide();
  WritePageCount(BrowserState.TotalPagesVisited);
  if (BrowserState.HistoryCleared) return;
  WriteHistory(BrowserState.History);
  RewriteSettings(BrowserState.InterfaceLevel, BrowserState.ShowBrowserAtStart);
}

void TForm2::ndramenylge1Click() {
  ToggleMenuState(BrowserState.InterfaceLevel, BrowserState.ShowBrowserAtStart, [](char old_state) {
    if (old_state == '0') {
      platform::ShowMessage(
          "The main menu will now hide. Right click on the main window to the menu");
    }
  });
  platform::ShowMessage("Please restart the browser to make the new settings valid!");
  Close();
}

void TForm2::history() {
  for (const std::string& entry : BrowserState.History) {
    if (!entry.empty()) Form5->ListBox1->Append(platform::ToWx(entry));
  }
}

void TForm2::clear() {
  BrowserState.History.clear();
  platform::ShowMessage("Please restart the browser!");
  BrowserState.HistoryCleared = true;
  ResetHistoryFile();
  Close();
}

void TForm2::Timer1Timer() {
  Form4->tidlabel->SetLabel(platform::ToWx(SurfClockTick(BrowserState)));
  Form4->Label3->SetLabel(wxDateTime::Now().FormatTime());
}

void TForm2::ApplicationEvents1Idle() {
  BrowserState.IdleCount += 1;
  if (Form11) Form11->Memo2->ChangeValue(std::to_string(BrowserState.IdleCount));
}

void TForm2::ApplicationEvents1Message() {
  BrowserState.MessageCount += 1;
  if (Form11) Form11->Memo3->ChangeValue(std::to_string(BrowserState.MessageCount));
}

void TForm2::RaiseExeption1Click() { throw platform::Exception("Konstgjord exeption!"); }

void TForm2::Button1Click() {
  Form1->Show();
  Form1->Raise();
  const std::wstring address = platform::AnsiToWide(platform::FromWx(Edit1->GetValue()));
  Form1->WebBrowser1->Navigate(address);
  BrowserState.TotalPagesVisited += 1;
  BrowserState.PagesThisRun += 1;
  // The entry is the address box's text as it reads after the request.
  BrowserState.History.push_back(platform::FromWx(Edit1->GetValue()));
}

void TForm2::Button2Click() { Form1->WebBrowser1->GoBack(); }
void TForm2::Button3Click() { Form1->WebBrowser1->GoForward(); }
void TForm2::Button4Click() { Form1->WebBrowser1->Stop(); }
void TForm2::Uppdatera1Click() { Form1->WebBrowser1->Refresh(); }

void TForm2::Edit1KeyUp(wxKeyEvent& event) {
  event.Skip();
  const int key = event.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) Button1Click();
}

void TForm2::gaugechange() { Image3->SetLeft(PointerLeft(Gauge1.PercentDone())); }

void TForm2::ApplicationEvents1Exception(const std::string& message) {
  platform::ShowMessage(ErrorMessageFor(message));
  // Errors during the main window's creation come before the log exists.
  if (Form11) Form11->AddLogLine(message);
}
