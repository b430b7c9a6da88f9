// The borderless hidden picture window.
#pragma once

#include "platform/form.h"

class HiddenPictureWindow : public platform::Form {
 public:
  HiddenPictureWindow();
};
