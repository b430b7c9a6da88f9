#include "browser/tools/AboutWindow.h"

#include <wx/dcmemory.h>

#include <string>
#include <utility>

#include "browser/tools/LayoutFont.h"
#include "browser/tools/ToolPictures.h"
#include "platform/ansi.h"
#include "platform/errors.h"

namespace {
constexpr int kAboutWidth = 354;
constexpr int kAboutHeight = 164;
constexpr int kPortraitClientHeight = 179;  // after the ":]" button
constexpr int kRevealedClientHeight = 256;  // the hidden sequence shows the button
const wxPoint kProductLinkPlace(150, 16);
const wxPoint kMailLinkPlace(149, 85);
const wxSize kProductLinkSize(166, 25);

wxBitmap RaisedFrame(int width, int height) {
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(wxColour(212, 208, 200)));
  dc.DrawLine(0, height - 1, 0, 0);
  dc.DrawLine(0, 0, width - 1, 0);
  dc.SetPen(wxPen(wxColour(128, 128, 128)));
  dc.DrawLine(width - 1, 0, width - 1, height - 1);
  dc.DrawLine(width - 1, height - 1, -1, height - 1);
  return bitmap;
}

// The product name is bold with a 20-pixel character height; where the
// machine's sans-serif runs wider than the layout's font, it steps down until
// the name fits its box instead of wrapping or being cut.
void FitProductName(wxStaticText* name, const wxSize& box) {
  for (int height = 20; height >= 10; --height) {
    name->SetFont(wxFont(wxFontInfo(wxSize(0, height)).Family(wxFONTFAMILY_SWISS).Bold()));
    int width = 0, height_used = 0;
    name->GetTextExtent(name->GetLabel(), &width, &height_used);  // in the font it now has
    if (width <= box.x && height_used <= box.y) return;
  }
}
}  // namespace

AboutWindow::AboutWindow(Navigator& navigator, PageHost& page, WindowShower& windows)
    : platform::Form("About Kelvorant Beta 1.6", wxPoint(386, 130),
                     wxSize(kAboutWidth, kAboutHeight), platform::Border::Fixed, true),
      navigator_(navigator),
      page_(page),
      windows_(windows) {
  platform::GraphicSurface* s = Surface();
  s->SetBackgroundColour(*wxWHITE);
  s->SetFont(LayoutFont());  // before the controls, which take it over
  frame_ = s->AddPicture(wxRect(133, 56, 201, 81), "Frame");
  frame_->SetBitmap(RaisedFrame(201, 81));

  product_link_host_ = new FocusableLink(s, "Kelvorant Beta 1.6", kProductLinkPlace,
                                         kProductLinkSize, wxST_NO_AUTORESIZE);
  product_link_ = product_link_host_->Label();
  FitProductName(product_link_, kProductLinkSize);
  product_link_->SetForegroundColour(wxColour(0, 128, 0));
  product_link_->SetToolTip(platform::ToWx("G\xe5 till Kelvorants hemsida!"));
  product_link_host_->OnFollow = [this] { OpenProductHomePage(); };

  credit_label_ = new wxStaticText(s, wxID_ANY, "Made by Varek Quadrel", wxPoint(149, 64));
  started_label_ = new wxStaticText(s, wxID_ANY, "Started 23/2 2001", wxPoint(149, 107));
  mascot_ = s->AddPicture(wxRect(16, 16, 105, 97), "Mascot");
  mascot_->SetBitmap(builtin::Mascot());

  mail_link_host_ = new FocusableLink(s, kMakerMailAddress, kMailLinkPlace, wxDefaultSize);
  mail_link_ = mail_link_host_->Label();
  mail_link_->SetToolTip("Maila mig!");
  mail_link_host_->OnFollow = [this] { OpenMailLink(); };

  portrait_button_ = new wxButton(s, wxID_ANY, ":]", wxPoint(139, 224), wxSize(75, 25));
  portrait_button_->SetFont(wxFont(wxFontInfo(wxSize(0, 13)).Family(wxFONTFAMILY_SWISS).Bold()));
  portrait_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowPortrait(); });

  // Left button only: other buttons neither move the links nor click them.
  for (wxStaticText* link : {product_link_, mail_link_}) {
    link->Bind(wxEVT_LEFT_DOWN, [this, link](wxMouseEvent&) { PressLink(link, true); });
  }
  // A double-click's second press runs the double-click, then presses again
  // without arming a second click.
  product_link_->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) {
    DoubleClickProductName();
    PressLink(product_link_, false);
  });
  mail_link_->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { PressLink(mail_link_, false); });
  credit_label_->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { secret_.CreditDoubleClicked(); });
  started_label_->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { secret_.DateDoubleClicked(); });
  s->Bind(wxEVT_LEFT_DCLICK, &AboutWindow::DoubleClickPicture, this);
  // A press on a link holds the mouse there, so its release may arrive at any
  // control of the window (or at the surface, when outside all of them).
  for (wxWindow* w :
       std::initializer_list<wxWindow*>{s, product_link_host_, product_link_, mail_link_host_,
                                        mail_link_, credit_label_, started_label_}) {
    w->Bind(wxEVT_LEFT_UP, &AboutWindow::ReleaseLink, this);
    w->Bind(wxEVT_MOTION, &AboutWindow::PointAtLinks, this);
  }

  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive()) portrait_button_->SetFocus();
  });
}

void AboutWindow::HandleShow() { portrait_button_->SetFocus(); }

void AboutWindow::PressLink(wxStaticText* link, bool arms_click) {
  pressed_link_ = link;
  click_armed_ = arms_click;
  link->Move(FocusableLink::RestingPlace() + wxPoint(1, 1));
}

void AboutWindow::ReleaseLink(wxMouseEvent& event) {
  event.Skip();
  if (!pressed_link_) return;
  wxStaticText* link = std::exchange(pressed_link_, nullptr);
  const bool armed = std::exchange(click_armed_, false);
  const wxPoint screen =
      static_cast<wxWindow*>(event.GetEventObject())->ClientToScreen(event.GetPosition());
  // The click comes first; when it fails, the link stays down until pressed and
  // released again.
  if (armed && link->GetScreenRect().Contains(screen)) ClickLink(link);
  link->Move(FocusableLink::RestingPlace());
}

void AboutWindow::PointAtLinks(wxMouseEvent& event) {
  event.Skip();
  const wxPoint screen =
      static_cast<wxWindow*>(event.GetEventObject())->ClientToScreen(event.GetPosition());
  const bool over_link = product_link_->GetScreenRect().Contains(screen) ||
                         mail_link_->GetScreenRect().Contains(screen);
  if (over_link == pointing_at_link_) return;
  pointing_at_link_ = over_link;
  Surface()->SetCursor(over_link ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
}

void AboutWindow::ClickLink(wxStaticText* link) {
  if (link == product_link_) OpenProductHomePage();
  if (link == mail_link_) OpenMailLink();
}

void AboutWindow::DoubleClickProductName() {
  if (secret_.ProductNameDoubleClicked() == AboutSecret::Outcome::RaiseError) {
    throw platform::Exception(kArtificialErrorText);
  }
}

void AboutWindow::DoubleClickPicture(wxMouseEvent& event) {
  event.Skip();
  platform::Picture* picture = Surface()->PictureAt(event.GetPosition());
  if (picture == frame_) secret_.FrameDoubleClicked();
  if (picture == mascot_ && secret_.MascotDoubleClicked() == AboutSecret::Outcome::Reveal) {
    SetClientSize(GetClientSize().x, kRevealedClientHeight);
  }
}

void AboutWindow::OpenProductHomePage() { navigator_.Go(kProductHomePage); }

void AboutWindow::OpenMailLink() {
  // Built in place: GCC 12 takes the move of a concatenated temporary for a
  // write past its end (-Warray-bounds), depending on what else the batch holds.
  std::string link = "mailto:";
  link += kMakerMailAddress;
  navigator_.Go(link);
  page_.HidePage();
}

void AboutWindow::ShowPortrait() {
  SetClientSize(GetClientSize().x, kPortraitClientHeight);
  windows_.ShowWindow(ToolWindow::Portrait);
}
