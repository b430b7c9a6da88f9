// The pictures the program draws itself: they show until a skin file is
// loaded and stay when a load fails.
#pragma once

#include <wx/bitmap.h>

namespace builtin {

wxBitmap BevelPanel(int width, int height);  // grey panel with a bevelled edge
wxBitmap ProgressTrack();                    // 430 x 20 dark horizontal bar
wxBitmap ProgressPointer();                  // 30 x 20 small slider

// Button faces, 85 x 25 (Go 75 x 21): a grey bevelled panel with a symbol and
// no text, so they read the same whatever fonts the machine has.
wxBitmap BackButton();     // black chevron pointing left
wxBitmap StopButton();     // red ring
wxBitmap ForwardButton();  // black chevron pointing right
wxBitmap RefreshButton();  // blue upright double arrow
wxBitmap GoButton();       // three green chevrons pointing right

}  // namespace builtin
