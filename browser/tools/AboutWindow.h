// The about window: the product name as a link to the product home page, the
// credit, date and e-mail lines in a raised frame, the mascot, and a ":]"
// button placed below the visible area. The button takes the focus whenever
// the window is activated, so Enter or Space right after it opens presses it:
// the window grows and the portrait window appears. Tab goes on to the two
// links, where Enter does what a click does.
//
// Both links answer the left button like a pressed button: down one pixel
// right and down while it is held, back on release; a release still over the
// link clicks it (before the release is handled), a double-click clicks once.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>

#include "browser/core/WindowInterfaces.h"
#include "browser/tools/AboutSecret.h"
#include "browser/tools/FocusableLink.h"
#include "platform/form.h"
#include "shared/Maker.h"

// The product's own page, behind the product name; the mail link is the
// maker's mail address.
inline constexpr const char kProductHomePage[] = "http://kelvorant.example.org/";

class AboutWindow : public platform::Form {
 public:
  AboutWindow(Navigator& navigator, PageHost& page, WindowShower& windows);

 protected:
  void HandleShow() override;

 private:
  // The product name's click: the product home page through the Go command;
  // this window stays open.
  void OpenProductHomePage();
  // The e-mail address's click: "mailto:" and the address through the Go
  // command (the engine hands it to the desktop's mail program), then the
  // browser window is hidden again. A failing Go leaves it shown.
  void OpenMailLink();
  // The ":]" button: the window grows to show a little more, and the
  // portrait window comes to the front.
  void ShowPortrait();
  void PressLink(wxStaticText* link, bool arms_click);
  void ReleaseLink(wxMouseEvent& event);
  // The links draw no window of their own, so a cursor of their own would
  // cover the whole window: the hand shows while the pointer is over one.
  void PointAtLinks(wxMouseEvent& event);
  void ClickLink(wxStaticText* link);
  void DoubleClickProductName();
  void DoubleClickPicture(wxMouseEvent& event);

  platform::Picture* frame_;  // raised frame around the credit, e-mail and date lines
  FocusableLink* product_link_host_;
  wxStaticText* product_link_;   // "Kelvorant Beta 1.6"
  wxStaticText* credit_label_;   // the author credit line
  wxStaticText* started_label_;  // "Started 23/2 2001"
  platform::Picture* mascot_;
  FocusableLink* mail_link_host_;
  wxStaticText* mail_link_;    // the author's e-mail address
  wxButton* portrait_button_;  // ":]"

  wxStaticText* pressed_link_ = nullptr;  // held down by the left button
  bool click_armed_ = false;              // the release may click (not after a double-click)
  bool pointing_at_link_ = false;
  AboutSecret secret_;
  Navigator& navigator_;
  PageHost& page_;
  WindowShower& windows_;
};
