/*
 * Builds the browser window and ties it to the main window, Form2, which must exist first because
 * its popup menu is attached here. Commands flow out: buttons and address boxes call Form2's
 * handlers. Reports flow back from the web control: progress drives Form2's gauge and this
 * window's caption, and a finished download refreshes the page title in BrowserState that later
 * captions use. The web control and the source pane share one rectangle, laid out again whenever
 * the window's size or the header changes.
 */
#include "browser/browserwindow/Unit1.h"

#include "browser/browserwindow/ProgressCaption.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/BuiltinPictures.h"
#include "browser/mainwindow/Unit2.h"
#include "platform/ansi.h"
#include "platform/menus.h"

TForm1* Form1 = nullptr;

namespace {
constexpr int kHeaderHeight = 92;
}

TForm1::TForm1(const WebBrowserFactory& browser_factory)
    : platform::Form("Wait...", wxPoint(187, 125), wxSize(796, 478), platform::Border::Sizeable,
                     false) {
  Form1 = this;
  platform::GraphicSurface* s = Surface();
  Image1 = s->AddPicture(wxRect(0, 0, GetClientSize().x, kHeaderHeight));
  Image1->SetBitmap(builtin::BevelPanel(440, kHeaderHeight));
  Image1->SetStretch(true);
  Image1->SetVisible(false);
  // The handlers look Form2 up at the click, not while the window is being built.
  rew = s->AddPictureButton(wxRect(24, 30, 85, 25), builtin::BackButton(),
                            [] { Form2->Button2Click(); });
  stop = s->AddPictureButton(wxRect(128, 30, 85, 25), builtin::StopButton(),
                             [] { Form2->Button4Click(); });
  forw = s->AddPictureButton(wxRect(232, 30, 85, 25), builtin::ForwardButton(),
                             [] { Form2->Button3Click(); });
  Image2 = s->AddPictureButton(wxRect(336, 30, 85, 25), builtin::RefreshButton(),
                               [this] { Image2Click(); });

  // Pressed with the left button, released with any.
  skins_.emplace_back(rew, "imgs\\rew-but.bmp", "imgs\\rew-but-active.bmp");
  skins_.emplace_back(stop, "imgs\\s-but.bmp", "imgs\\s-but-active.bmp");
  skins_.emplace_back(forw, "imgs\\f-but.bmp", "imgs\\f-but-active.bmp");
  skins_.emplace_back(Image2, "imgs\\r-but.bmp", "imgs\\r-but-active.bmp");
  // The mouse handlers keep pointers to elements of skins_, so nothing may be added to the vector
  // after this loop: growing it would move the elements and leave the pointers dangling.
  for (SkinButton& skin : skins_) {
    SkinButton* button = &skin;
    skin.Picture()->OnMouseDown = [button](platform::MouseButton mouse) {
      if (mouse == platform::MouseButton::Left) button->ShowPressed();
    };
    skin.Picture()->OnMouseUp = [button](platform::MouseButton) { button->ShowNormal(); };
  }
  Image1->ContextMenu = &Form2->PopupMenu1;

  Memo1 = new wxTextCtrl(s, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxHSCROLL | wxVSCROLL | wxTE_DONTWRAP);
  Memo1->Hide();
  WebBrowser1 = browser_factory(s);
  WebBrowser1->OnProgressChange = [this](int32_t progress, int32_t progress_max) {
    WebBrowser1ProgressChange(progress, progress_max);
  };
  WebBrowser1->OnDownloadComplete = [this] { WebBrowser1DownloadComplete(); };
  platform::SetPopupMenu(WebBrowser1->Window(), &Form2->PopupMenu1);
  WebBrowser1->OnContextMenu = [this] {
    platform::ShowPopupMenu(WebBrowser1->Window(), Form2->PopupMenu1, wxDefaultPosition);
  };
  // Memo1 was created first and would otherwise precede the page in the tab order.
  WebBrowser1->Window()->MoveBeforeInTabOrder(Memo1);

  Button1 = new wxButton(s, wxID_ANY, "<<", wxPoint(107, 16), wxSize(75, 21));
  Button3 = new wxButton(s, wxID_ANY, "X", wxPoint(193, 16), wxSize(75, 21));
  Button2 = new wxButton(s, wxID_ANY, ">>", wxPoint(279, 16), wxSize(75, 21));
  ComboBox1 = new wxTextCtrl(s, wxID_ANY, "", wxPoint(363, 16), wxSize(217, 21));
  Button4 = new wxButton(s, wxID_ANY, "Bookmark", wxPoint(592, 16), wxSize(75, 21));
  // Needs the row's five controls to exist already; ComboBox2 belongs to the header's controls
  // instead.
  SetRowVisible(false);
  ComboBox2 = new wxTextCtrl(s, wxID_ANY, "", wxPoint(440, 32), wxSize(313, 21));

  Button1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Button1Click(); });
  Button3->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Button3Click(); });
  Button2->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Button2Click(); });
  ComboBox1->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { ComboBoxKeyDown(ComboBox1, e); });
  ComboBox2->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { ComboBoxKeyDown(ComboBox2, e); });

  // Bound only now because both layout methods use controls created above; a size event during
  // construction would have met pointers not yet set.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    LayoutPageArea();
    FormResize();
  });
  // Sizes set before the binding reached no handler, so the first layout is done by hand.
  LayoutPageArea();
  FormResize();
}

TForm1::~TForm1() {
  // Clears the global only if it still names this window, so a newer window's pointer survives.
  if (Form1 == this) Form1 = nullptr;
}

// Gives both panes whatever the header leaves: in a client area 400 pixels high, a visible header
// leaves 308 from y 92, a hidden one all 400. A window lower than the header gets a height of 0,
// not a negative one.
void TForm1::LayoutPageArea() {
  const wxSize client = GetClientSize();
  Image1->SetBounds(wxRect(0, 0, client.x, kHeaderHeight));
  const int top = Image1->Visible() ? kHeaderHeight : 0;
  const wxRect page(0, top, client.x, std::max(0, client.y - top));
  WebBrowser1->Window()->SetSize(page);
  Memo1->SetSize(page);
}

void TForm1::SetHeaderVisible(bool visible) {
  Image1->SetVisible(visible);
  LayoutPageArea();
}

void TForm1::SetRowVisible(bool visible) {
  for (wxWindow* w :
       std::initializer_list<wxWindow*>{Button1, Button3, Button2, ComboBox1, Button4}) {
    w->Show(visible);
  }
}

void TForm1::SetHeaderControlsVisible(bool visible, bool image2_visible) {
  rew->SetVisible(visible);
  stop->SetVisible(visible);
  forw->SetVisible(visible);
  ComboBox2->Show(visible);
  Image2->SetVisible(image2_visible);
}

// Both panes cover the same area, so one is hidden as the other is shown, and memo_in_front_ must
// change along with them.
void TForm1::BringMemoToFront() {
  memo_in_front_ = true;
  Memo1->Show();
  Memo1->Raise();
  WebBrowser1->Window()->Hide();
}

void TForm1::SendMemoToBack() {
  memo_in_front_ = false;
  WebBrowser1->Window()->Show();
  Memo1->Hide();
}

// Keeps the row centred by moving its controls sideways only. With a client width of 800, c is 400
// and the controls stand at 121 ("<<"), 207 ("X"), 293 (">>"), 438 (address box) and 668
// ("Bookmark").
void TForm1::FormResize() {
  const int c = GetClientSize().x / 2;
  Button1->Move(c - 279, Button1->GetPosition().y);
  Button2->Move(c - 107, Button2->GetPosition().y);
  Button3->Move(c - 193, Button3->GetPosition().y);
  ComboBox1->Move(c + 38, ComboBox1->GetPosition().y);
  Button4->Move(c + 268, Button4->GetPosition().y);
}

// The gauge takes the maximum and the progress before its percentage is read for the caption;
// reading it earlier would show the previous report's figure.
void TForm1::WebBrowser1ProgressChange(int32_t progress, int32_t progress_max) {
  Form2->Gauge1.SetMaxValue(progress_max);  // a negative maximum is refused here
  Form2->Gauge1.SetProgress(progress);
  Form2->gaugechange();
  SetCaption(
      ProgressCaption(BrowserState.PageTitle, progress, progress_max, Form2->Gauge1.PercentDone()));
}

// Until this runs, progress captions carry the title stored before. The title must be stored
// before the closing report of 0 of 0, or "[Done]" would follow the old page's title.
void TForm1::WebBrowser1DownloadComplete() {
  const std::string address = platform::WideToAnsi(WebBrowser1->LocationURL());
  Form2->Edit1->SetValue(platform::ToWx(address));
  BrowserState.PageTitle = platform::WideToAnsi(WebBrowser1->LocationName());
}

void TForm1::FormShow() {
  // Each show reads the skin afresh; the first failing load ends the list.
  Image1->LoadFromFile("imgs\\big-bgimg.bmp");
  // The order differs from the vector's, forw coming before stop. It decides which buttons are
  // left without a fresh picture when a load fails: if forw fails, stop and Image2 are not
  // reached.
  skins_[0].ShowNormal();  // rew
  skins_[2].ShowNormal();  // forw
  skins_[1].ShowNormal();  // stop
  skins_[3].ShowNormal();  // Image2
  Refresh();
}

// Puts the page back in front, so the source pane does not stay in front after a close.
void TForm1::FormClose(wxCloseEvent& event) {
  SendMemoToBack();
  platform::Form::FormClose(event);
}

// The numbers do not match across the windows: "<<" runs Form2's Button2Click as rew does, "X"
// runs Button4Click as stop does, and ">>" runs Button3Click as forw does.
void TForm1::Button1Click() { Form2->Button2Click(); }
void TForm1::Button3Click() { Form2->Button4Click(); }
void TForm1::Button2Click() { Form2->Button3Click(); }
void TForm1::Image2Click() { Form2->Uppdatera1->Click(); }

void TForm1::ComboBoxKeyDown(wxTextCtrl* box, wxKeyEvent& event) {
  event.Skip();  // the key reaches the box as usual
  const int key = event.GetKeyCode();
  if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) return;
  // Edit1 receives the address before Button1Click runs, so both boxes go through the main
  // window's own address box.
  Form2->Edit1->SetValue(box->GetValue());
  Form2->Button1Click();
}
