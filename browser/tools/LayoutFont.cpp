#include "browser/tools/LayoutFont.h"

wxFont LayoutFont() {
  wxFont font;
  // A font description the way the desktop writes one; the font matcher
  // falls back to the regular cut when there is no condensed one.
  if (font.SetNativeFontInfoUserDesc("Sans Condensed 8") && font.IsOk()) return font;
  return wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
}
