// The save-file-name window of the page-source pane.
#pragma once

#include "platform/form.h"

class TForm12 : public platform::Form {
 public:
  TForm12();
};

extern TForm12* Form12;
