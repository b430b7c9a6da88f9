// The borderless hidden picture window, opened only by the time window's
// button: a picture with a hint; a click on it opens the maker's home page in
// the browser window and hides this one.
#pragma once

#include "browser/core/WindowInterfaces.h"
#include "platform/form.h"
#include "shared/Maker.h"

class HiddenPictureWindow : public platform::Form {
 public:
  explicit HiddenPictureWindow(Navigator& navigator);

 private:
  // The picture's click: the maker's home page through the Go command; a
  // failing Go leaves this window shown.
  void OpenMakersHomePage();

  platform::Picture* picture_;  // fills the client area; the picture is larger and cut
  Navigator& navigator_;
};
