// The history window: the visited addresses, oldest first, as they stood when
// the window was last shown, and "Clear", which erases them and ends the
// program.
#pragma once

#include <wx/button.h>
#include <wx/listbox.h>

#include <string>
#include <vector>

#include "platform/form.h"

class HistoryWindow : public platform::Form {
 public:
  HistoryWindow();

  // Adds entries at the end of the list, one line each (the main window lists
  // the history this way when the window is shown).
  void List(const std::vector<std::string>& entries);

 protected:
  // Refills the list from the history: a snapshot, not refreshed while shown.
  void HandleShow() override;

 private:
  // "Clear": empties the list and has the main window erase the history
  // (which ends the program).
  void ClearHistory();
  // The list follows the client area; the button keeps its size in its
  // bottom-right corner.
  void LayoutControls();

  wxListBox* history_list_;  // one line per shown history entry; fills the client area
  wxButton* clear_button_;   // "Clear", over the list's bottom-right corner
};
