/*
 * Defines a fixed-border form without controls; constructing it leaves Form7 unchanged.
 */
#include "browser/net/Unit7.h"

TForm7* Form7 = nullptr;

TForm7::TForm7()
    : platform::Form("Get source code of webpage", platform::kDefaultPlace, wxSize(474, 70),
                     platform::Border::Fixed, true) {}
