#include "browser/tools/Unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4()
    : platform::Form("Tid", wxPoint(364, 213), wxSize(263, 143),
                     platform::Border::SizeableCloseOnly, false) {}
