/*
 * Defines a fixed-border form without controls; constructing it leaves Form13 unchanged.
 */
#include "browser/net/Unit13.h"

TForm13* Form13 = nullptr;

TForm13::TForm13()
    : platform::Form("dOVO settings", platform::kDefaultPlace, wxSize(280, 261),
                     platform::Border::Fixed, true) {}
