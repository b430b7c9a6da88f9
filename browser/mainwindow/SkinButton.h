// A picture button of the skin set: its normal and pressed picture files, and
// which of the two it shows. Every change loads the file afresh.
#pragma once

#include <string>

#include "platform/graphics.h"

class SkinButton {
 public:
  SkinButton(platform::Picture* picture, std::string normal_file, std::string pressed_file)
      : picture_(picture),
        normal_file_(std::move(normal_file)),
        pressed_file_(std::move(pressed_file)) {}

  void ShowNormal() {
    picture_->LoadFromFile(normal_file_);
    picture_->SetPressed(false);
  }
  void ShowPressed() {
    picture_->LoadFromFile(pressed_file_);
    picture_->SetPressed(true);
  }
  bool ShowsPressed() const { return picture_->Pressed(); }
  platform::Picture* Picture() const { return picture_; }

 private:
  platform::Picture* picture_;
  std::string normal_file_;
  std::string pressed_file_;
};
