// The borderless hidden picture window.
#pragma once

#include "platform/form.h"

class TForm10 : public platform::Form {
 public:
  TForm10();
};

extern TForm10* Form10;
