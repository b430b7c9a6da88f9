// The borderless portrait window, opened by the about window's hidden button.
// It has no close box: once shown it stays until the program closes.
#pragma once

#include "platform/form.h"

class PortraitWindow : public platform::Form {
 public:
  PortraitWindow();

 private:
  platform::Picture* picture_;  // fills the client area; the picture is larger and cut
};
