// The history window: the visited addresses.
#pragma once

#include <wx/listbox.h>

#include "platform/form.h"

class TForm5 : public platform::Form {
 public:
  TForm5();

  wxListBox* ListBox1;  // one line per shown history entry
};

extern TForm5* Form5;
