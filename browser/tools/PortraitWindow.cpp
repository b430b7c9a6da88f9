/*
 * Fills a borderless window with one built-in picture and a tooltip, and attaches no click action.
 */
#include "browser/tools/PortraitWindow.h"

#include "browser/tools/ToolPictures.h"

namespace {
constexpr int kPortraitWidth = 189;
constexpr int kPortraitHeight = 172;
}  // namespace

PortraitWindow::PortraitWindow()
    : platform::Form("Form8", wxPoint(478, 130), wxSize(kPortraitWidth, kPortraitHeight),
                     platform::Border::None, true) {
  picture_ = Surface()->AddPicture(wxRect(0, 0, kPortraitWidth, kPortraitHeight), "Portrait");
  // At 200 by 200 the bitmap exceeds the area by 11 and 28 pixels.
  picture_->SetBitmap(builtin::Portrait());
  Surface()->SetToolTip("HA HA! Thats me! (not really)");
}
