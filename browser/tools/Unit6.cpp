/*
 * Sets up a fixed-border 354 x 164 form without adding controls.
 */
#include "browser/tools/Unit6.h"

TForm6* Form6 = nullptr;

TForm6::TForm6()
    : platform::Form("About Kelvorant Beta 1.6", wxPoint(386, 130), wxSize(354, 164),
                     platform::Border::Fixed, true) {}
