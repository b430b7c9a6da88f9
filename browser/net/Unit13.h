// The dOVO settings window.
#pragma once

#include "platform/form.h"

class TForm13 : public platform::Form {
 public:
  TForm13();
};

extern TForm13* Form13;
