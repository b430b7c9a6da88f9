/*
 * Sets up an empty 305 x 185 form; Form3 starts null.
 */
#include "browser/tools/Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3()
    : platform::Form("Statistik", wxPoint(365, 229), wxSize(305, 185),
                     platform::Border::SizeableCloseOnly, false) {}
