/*
 * Sets up a borderless 189 x 172 form; Form8 starts null.
 */
#include "browser/tools/Unit8.h"

TForm8* Form8 = nullptr;

TForm8::TForm8()
    : platform::Form("Form8", wxPoint(478, 130), wxSize(189, 172), platform::Border::None, true) {}
