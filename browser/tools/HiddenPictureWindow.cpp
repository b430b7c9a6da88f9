/*
 * Fills a borderless window with one built-in picture and turns a click on it into a navigation,
 * then a close.
 */
#include "browser/tools/HiddenPictureWindow.h"

#include "browser/tools/ToolPictures.h"

namespace {
constexpr int kHiddenPictureWidth = 141;
constexpr int kHiddenPictureHeight = 268;
}  // namespace

HiddenPictureWindow::HiddenPictureWindow(Navigator& navigator)
    : platform::Form("", wxPoint(425, 171), wxSize(kHiddenPictureWidth, kHiddenPictureHeight),
                     platform::Border::None, true),
      navigator_(navigator) {
  picture_ =
      Surface()->AddPicture(wxRect(0, 0, kHiddenPictureWidth, kHiddenPictureHeight), "Picture");
  // The bitmap is 149 by 282, so 8 pixels of width and 14 of height do not fit.
  picture_->SetBitmap(builtin::HiddenPicture());
  picture_->OnClick = [this] { OpenMakersHomePage(); };
  Surface()->SetToolTip("[Bad boy]");
}

void HiddenPictureWindow::OpenMakersHomePage() {
  navigator_.Go(kMakerHomePage);
  Close();
}
