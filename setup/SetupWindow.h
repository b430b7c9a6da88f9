// Setup's only window. The first page asks for the install path; "Next >>"
// turns to the second page, where the memo shows the progress lines and "OK"
// runs the install. After an error the window stays on the second page and
// "OK" runs the whole install again. Closing the window ends setup.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "platform/form.h"

class SetupWindow : public platform::Form {
 public:
  SetupWindow();
  ~SetupWindow() override;

  void Next();     // "Next >>": from the path page to the install page
  void Install();  // "OK": the install, the final box, the end of setup
  // Setup's application-wide error handler: one box per error that escapes a
  // handler, chosen by the error's message text.
  void ReportError(const std::string& message);

  // The memo's lines, for whoever watches the progress.
  std::vector<std::string> MemoLines() const;

  wxStaticText* PathLabel() const { return path_label_; }
  wxTextCtrl* PathBox() const { return path_box_; }
  wxTextCtrl* Memo() const { return memo_; }
  wxButton* OkButton() const { return ok_button_; }
  wxButton* NextButton() const { return next_button_; }

 protected:
  void HandleClose(wxCloseEvent& event) override;

 private:
  void AddLine(const std::string& line);
  // A path longer than its box shows its start while the box is focused.
  void ShowStartOfSelectedPath();

  wxStaticText* path_label_;
  wxTextCtrl* path_box_;
  wxTextCtrl* memo_;  // covers the label and the path box once shown
  wxButton* ok_button_;
  wxButton* next_button_;  // lies over ok_button_ until pressed
};
