// A picture button of the skin set: its normal and pressed picture files, and
// which of the two it shows. Every change loads the file afresh. Both windows
// with skinned buttons wire them the same way, through FollowMouse.
#pragma once

#include <string>

#include "platform/graphics.h"

// The mouse buttons whose press or release a skinned button follows.
enum class SkinMouse { Left, Any };

class SkinButton {
 public:
  SkinButton(platform::Picture* picture, std::string normal_file, std::string pressed_file)
      : picture_(picture),
        normal_file_(std::move(normal_file)),
        pressed_file_(std::move(pressed_file)) {}

  void ShowNormal() const {
    picture_->LoadFromFile(normal_file_);
    picture_->SetPressed(false);
  }
  void ShowPressed() const {
    picture_->LoadFromFile(pressed_file_);
    picture_->SetPressed(true);
  }
  bool ShowsPressed() const { return picture_->Pressed(); }
  platform::Picture* Picture() const { return picture_; }

  // From now on the picture shows its pressed file when a `press` button goes
  // down on it and its normal file when a `release` button comes up. The
  // handlers keep a copy of this button, so it may be moved afterwards.
  void FollowMouse(SkinMouse press, SkinMouse release) const {
    const SkinButton skin = *this;
    picture_->OnMouseDown = [skin, press](platform::MouseButton mouse) {
      if (Follows(press, mouse)) skin.ShowPressed();
    };
    picture_->OnMouseUp = [skin, release](platform::MouseButton mouse) {
      if (Follows(release, mouse)) skin.ShowNormal();
    };
  }

 private:
  static bool Follows(SkinMouse which, platform::MouseButton mouse) {
    return which == SkinMouse::Any || mouse == platform::MouseButton::Left;
  }

  platform::Picture* picture_;
  std::string normal_file_;
  std::string pressed_file_;
};
