// The about window.
#pragma once

#include "platform/form.h"

class AboutWindow : public platform::Form {
 public:
  AboutWindow();
};
