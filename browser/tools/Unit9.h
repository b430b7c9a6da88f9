// The bookmarks window.
#pragma once

#include "platform/form.h"

class TForm9 : public platform::Form {
 public:
  TForm9();
};

extern TForm9* Form9;
