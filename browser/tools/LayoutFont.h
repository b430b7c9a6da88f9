// The font the tool windows' pixel layouts are drawn for: the desktop's
// sans-serif at 8 points, in its condensed cut where the machine has one. At
// the toolkit's default size the captions run into the values placed beside
// them and the surf clock runs out of its window.
#pragma once

#include <wx/font.h>

wxFont LayoutFont();
