// The dOVO settings window.
#pragma once

#include "platform/form.h"

class DovoWindow : public platform::Form {
 public:
  DovoWindow();
};
