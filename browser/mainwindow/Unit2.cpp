#include "browser/mainwindow/Unit2.h"

#include "browser/Program.h"
#include "browser/browserwindow/Unit1.h"
#include "browser/core/BrowserState.h"
#include "browser/core/ErrorReport.h"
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

TForm2* Form2 = nullptr;

namespace {
constexpr int kClientWidth = 440;
constexpr int kClientHeight = 92;

platform::Picture* PictureButton(platform::GraphicSurface* surface, const wxRect& bounds,
                                 std::function<void()> command) {
  platform::Picture* button = surface->AddPicture(bounds);
  button->SetBitmap(builtin::BevelPanel(bounds.width, bounds.height));
  button->OnClick = std::move(command);
  return button;
}
}  // namespace

TForm2::TForm2()
    : platform::Form("Kelvorant Beta 1.6", wxPoint(308, 149), wxSize(kClientWidth, kClientHeight),
                     platform::Border::FixedMinimize, true) {
  Form2 = this;
  platform::GraphicSurface* s = Surface();
  Image1 = s->AddPicture(wxRect(0, 0, kClientWidth, kClientHeight));
  Image1->SetBitmap(builtin::BevelPanel(kClientWidth, kClientHeight));
  Button2 = PictureButton(s, wxRect(80, 64, 85, 25), [this] { Button2Click(); });
  Button4 = PictureButton(s, wxRect(180, 64, 85, 25), [this] { Button4Click(); });
  Button3 = PictureButton(s, wxRect(280, 64, 85, 25), [this] { Button3Click(); });
  Image2 = s->AddPicture(wxRect(5, 40, 430, 20));
  Image2->SetBitmap(builtin::ProgressTrack());
  Image3 = s->AddPicture(wxRect(5, 40, 30, 20));
  Image3->SetBitmap(builtin::ProgressPointer());
  Button1 = PictureButton(s, wxRect(352, 8, 75, 21), [this] { Button1Click(); });
  Edit1 = new wxTextCtrl(s, wxID_ANY, "http://", wxPoint(8, 7), wxSize(329, 19));
  Edit1->Bind(wxEVT_KEY_UP, &TForm2::Edit1KeyUp, this);

  BuildMainMenu();
  SetClientSize(kClientWidth, kClientHeight);
  Edit1->SetFocus();

  // Like any creation handler, an error here is reported and creation goes on
  // with what was set so far.
  platform::RunGuarded([this] { FormCreate(); });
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
}

void TForm2::FormShow() {
  if (BrowserState.ShowBrowserAtStart == '1') Form1->Show();
}

void TForm2::FormClose(wxCloseEvent&) {
  // An error in the sequence leaves the window open; a later close runs it again.
  FormCloseQuery();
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
}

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
  if (Form11) {
    if (!Form11->Memo1->IsEmpty()) Form11->Memo1->AppendText("\n");
    Form11->Memo1->AppendText(platform::ToWx(message));
  }
}
