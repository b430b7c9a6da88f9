// The page-source fetcher.
#pragma once

#include "platform/form.h"

class TForm7 : public platform::Form {
 public:
  TForm7();
};

extern TForm7* Form7;
