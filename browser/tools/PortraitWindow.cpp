#include "browser/tools/PortraitWindow.h"

#include "browser/tools/ToolPictures.h"

namespace {
constexpr int kClientWidth = 189;
constexpr int kClientHeight = 172;
}  // namespace

PortraitWindow::PortraitWindow()
    : platform::Form("Form8", wxPoint(478, 130), wxSize(kClientWidth, kClientHeight),
                     platform::Border::None, true) {
  picture_ = Surface()->AddPicture(wxRect(0, 0, kClientWidth, kClientHeight));
  picture_->SetBitmap(builtin::Portrait());
  Surface()->SetToolTip("HA HA! Thats me! (not really)");
}
