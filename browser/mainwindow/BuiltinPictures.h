// The pictures the program draws itself: they show until a skin file is
// loaded and stay when a load fails.
#pragma once

#include <wx/bitmap.h>

namespace builtin {

wxBitmap BevelPanel(int width, int height);  // grey panel with a bevelled edge
wxBitmap ProgressTrack();                    // 430 x 20 dark horizontal bar
wxBitmap ProgressPointer();                  // 30 x 20 small slider

}  // namespace builtin
