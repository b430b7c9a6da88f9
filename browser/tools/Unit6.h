// The about window.
#pragma once

#include "platform/form.h"

class TForm6 : public platform::Form {
 public:
  TForm6();
};

extern TForm6* Form6;
