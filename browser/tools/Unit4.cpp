/*
 * Places two caption and value pairs on the form's surface and keeps them in public fields, so
 * code outside the class can rewrite the values.
 */
#include "browser/tools/Unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4()
    : platform::Form("Tid", wxPoint(364, 213), wxSize(263, 143),
                     platform::Border::SizeableCloseOnly, false) {
  wxWindow* s = Surface();
  Label1 = new wxStaticText(s, wxID_ANY, "Executable runtime:", wxPoint(24, 21));
  tidlabel = new wxStaticText(s, wxID_ANY, "100 tim. 59 min.59 sec.", wxPoint(129, 21));
  Label2 = new wxStaticText(s, wxID_ANY, "Time is:", wxPoint(80, 48));
  Label3 = new wxStaticText(s, wxID_ANY, "", wxPoint(128, 48));
}
