#include "browser/tools/BookmarksWindow.h"

BookmarksWindow::BookmarksWindow()
    : platform::Form("Bookmarks", wxPoint(408, 157), wxSize(398, 328), platform::Border::Fixed,
                     true) {}
