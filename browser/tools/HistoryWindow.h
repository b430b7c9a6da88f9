// The history window: the visited addresses, oldest first, as they stood when
// the window was last shown, and "Clear", which erases them and ends the
// program.
#pragma once

#include <wx/button.h>
#include <wx/listbox.h>

#include "platform/form.h"

class HistoryWindow : public platform::Form {
 public:
  HistoryWindow();

  wxListBox* history_list_;  // one line per shown history entry; fills the client area
  wxButton* clear_button_;   // "Clear", over the list's bottom-right corner

  // Empties the list and has the main window erase the history (which ends
  // the program).
  void ClearHistory();

 protected:
  // Refills the list from the history: a snapshot, not refreshed while shown.
  void HandleShow() override;

 private:
  // The list follows the client area; the button keeps its size in its
  // bottom-right corner.
  void LayoutControls();
};
