// The bookmarks window.
#pragma once

#include "platform/form.h"

class BookmarksWindow : public platform::Form {
 public:
  BookmarksWindow();
};
