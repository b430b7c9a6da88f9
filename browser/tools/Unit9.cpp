/*
 * Sets up a fixed-border 398 x 328 form without adding controls.
 */
#include "browser/tools/Unit9.h"

TForm9* Form9 = nullptr;

TForm9::TForm9()
    : platform::Form("Bookmarks", wxPoint(408, 157), wxSize(398, 328), platform::Border::Fixed,
                     true) {}
