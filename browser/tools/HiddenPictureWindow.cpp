#include "browser/tools/HiddenPictureWindow.h"

#include "browser/Windows.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/ToolPictures.h"

namespace {
constexpr int kHiddenPictureWidth = 141;
constexpr int kHiddenPictureHeight = 268;
}  // namespace

HiddenPictureWindow::HiddenPictureWindow()
    : platform::Form("", wxPoint(425, 171), wxSize(kHiddenPictureWidth, kHiddenPictureHeight),
                     platform::Border::None, true) {
  picture_ = Surface()->AddPicture(wxRect(0, 0, kHiddenPictureWidth, kHiddenPictureHeight),
                                   "Picture");
  picture_->SetBitmap(builtin::HiddenPicture());
  picture_->OnClick = [this] { OpenMakersHomePage(); };
  Surface()->SetToolTip("[Bad boy]");
}

void HiddenPictureWindow::OpenMakersHomePage() {
  windows.main->SetAddress(kMakerHomePage);
  windows.main->Go();
  Close();
}
