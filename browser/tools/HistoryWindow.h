// The history window: the visited addresses.
#pragma once

#include <wx/listbox.h>

#include "platform/form.h"

class HistoryWindow : public platform::Form {
 public:
  HistoryWindow();

  wxListBox* history_list_;  // one line per shown history entry
};
