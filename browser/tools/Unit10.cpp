/*
 * Sets up an untitled, borderless 141 x 268 form, leaving Form10 null.
 */
#include "browser/tools/Unit10.h"

TForm10* Form10 = nullptr;

TForm10::TForm10()
    : platform::Form("", wxPoint(425, 171), wxSize(141, 268), platform::Border::None, true) {}
