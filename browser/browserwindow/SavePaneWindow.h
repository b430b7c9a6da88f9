// The save-file-name window of the page-source pane.
#pragma once

#include "platform/form.h"

class SavePaneWindow : public platform::Form {
 public:
  SavePaneWindow();
};
