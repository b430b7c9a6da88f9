#include "browser/tools/StatisticsWindow.h"

StatisticsWindow::StatisticsWindow()
    : platform::Form("Statistik", wxPoint(365, 229), wxSize(305, 185),
                     platform::Border::SizeableCloseOnly, false) {}
