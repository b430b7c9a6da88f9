// The time window: the surf clock and the time of day.
#pragma once

#include "platform/form.h"

class TForm4 : public platform::Form {
 public:
  TForm4();
};

extern TForm4* Form4;
