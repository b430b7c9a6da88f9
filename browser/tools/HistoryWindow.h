// The history window: the visited addresses, oldest first, as they stood when
// the window was last shown, and "Clear", which erases them and ends the
// program.
#pragma once

#include <wx/button.h>
#include <wx/listbox.h>

#include <functional>

#include "browser/core/BrowserState.h"
#include "platform/form.h"

class HistoryWindow : public platform::Form {
 public:
  // The history is the session's; `close_program` closes the main window as
  // the user's close does.
  HistoryWindow(BrowserState& state, std::function<void()> close_program);

 protected:
  // Refills the list from the history: a snapshot, not refreshed while shown.
  void HandleShow() override;

 private:
  // "Clear": empties the list, erases the history (the file first: the
  // restart message tells the user it worked, so a failure is reported alone
  // and the run keeps its history), says so and ends the program.
  void ClearHistory();
  // The list follows the client area; the button keeps its size in its
  // bottom-right corner.
  void LayoutControls();

  wxListBox* history_list_;  // one line per shown history entry; fills the client area
  wxButton* clear_button_;   // "Clear", over the list's bottom-right corner
  BrowserState& state_;
  std::function<void()> close_program_;
};
