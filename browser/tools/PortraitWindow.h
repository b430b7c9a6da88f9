// The borderless portrait window.
#pragma once

#include "platform/form.h"

class PortraitWindow : public platform::Form {
 public:
  PortraitWindow();
};
