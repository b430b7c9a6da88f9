// The tool windows' pictures, drawn by the program as cartoons: no picture
// file ships with it and none shows a real person. All are 24 bits per pixel.
#pragma once

#include <wx/bitmap.h>

namespace builtin {

wxBitmap Mascot();         // 100 x 100: the product's mascot, a round green globe with a face
wxBitmap Portrait();       // 200 x 200: a comic face pulling a grimace
wxBitmap HiddenPicture();  // 149 x 282: a cartoon person sitting on a chair

}  // namespace builtin
