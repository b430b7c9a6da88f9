// The statistics window: page counts for this run and for all runs.
#pragma once

#include "platform/form.h"

class TForm3 : public platform::Form {
 public:
  TForm3();
};

extern TForm3* Form3;
