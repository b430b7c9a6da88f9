/*
 * Builds a fixed-size titled window, adding no controls to it.
 */
#include "browser/browserwindow/Unit12.h"

TForm12* Form12 = nullptr;

TForm12::TForm12()
    : platform::Form("Name of file", wxPoint(324, 179), wxSize(180, 147), platform::Border::Fixed,
                     true) {}
