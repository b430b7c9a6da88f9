// The history window: the visited addresses.
#pragma once

#include "platform/form.h"

class TForm5 : public platform::Form {
 public:
  TForm5();
};

extern TForm5* Form5;
