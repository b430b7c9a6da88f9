// The browser window: hosts the web control, turns its progress into the main
// window's pointer and its own caption, and after each finished download
// writes the address shown back into the main window's address box.
#pragma once

#include <wx/button.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

#include "browser/browserwindow/WebBrowserControl.h"
#include "browser/mainwindow/SkinButton.h"
#include "platform/form.h"

class TForm1 : public platform::Form {
 public:
  explicit TForm1(const WebBrowserFactory& browser_factory);
  ~TForm1() override;

  platform::Picture* Image1;  // header, top 92 pixels, stretched; hidden at first
  platform::Picture* rew;
  platform::Picture* stop;
  platform::Picture* forw;
  platform::Picture* Image2;  // Refresh
  wxTextCtrl* Memo1;          // page-source pane, behind the web control
  std::unique_ptr<WebBrowserControl> WebBrowser1;
  wxButton* Button1;  // "<<"
  wxButton* Button3;  // "X"
  wxButton* Button2;  // ">>"
  wxTextCtrl* ComboBox1;
  wxButton* Button4;  // "Bookmark"
  wxTextCtrl* ComboBox2;

  void WebBrowser1ProgressChange(int32_t progress, int32_t progress_max);
  void WebBrowser1DownloadComplete();
  void FormResize();

  // The header takes the top 92 pixels while visible; the page area follows.
  void SetHeaderVisible(bool visible);
  // The row of plain buttons with its address box.
  void SetRowVisible(bool visible);
  // The header's controls: rew, stop, forw and ComboBox2, and Image2 apart.
  void SetHeaderControlsVisible(bool visible, bool image2_visible);
  // The page-source pane in front of the web control, or behind and hidden.
  void BringMemoToFront();
  void SendMemoToBack();
  bool MemoInFront() const { return memo_in_front_; }

 protected:
  void FormShow() override;
  void FormClose(wxCloseEvent& event) override;

 private:
  void LayoutPageArea();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Image2Click();
  void ComboBoxKeyDown(wxTextCtrl* box, wxKeyEvent& event);

  bool memo_in_front_ = false;
  std::vector<SkinButton> skins_;  // rew, stop, forw, Image2
};

extern TForm1* Form1;
