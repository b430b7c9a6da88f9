// The borderless portrait window.
#pragma once

#include "platform/form.h"

class TForm8 : public platform::Form {
 public:
  TForm8();
};

extern TForm8* Form8;
