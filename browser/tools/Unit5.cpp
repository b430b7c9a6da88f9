#include "browser/tools/Unit5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5()
    : platform::Form("History", wxPoint(414, 130), wxSize(313, 297),
                     platform::Border::SizeableMaximize, true) {}
