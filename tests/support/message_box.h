// The toolkit's own message box, as a user sees it on the screen.
#pragma once

#include <wx/gdicmn.h>

// The screen rectangle of the message box shown now; empty when none is open.
wxRect OpenMessageBoxRect();
