// The time window: the surf clock and the time of day, written once a second.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>

#include "platform/form.h"

class TForm4 : public platform::Form {
 public:
  TForm4();

  wxStaticText* Label1;
  wxStaticText* tidlabel;  // the surf clock
  wxStaticText* Label2;
  wxStaticText* Label3;  // the time of day
};

extern TForm4* Form4;
