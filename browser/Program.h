// The program block: creates the thirteen windows in their fixed order and
// ends the program once the main window has closed.
#pragma once

#include "browser/browserwindow/WebBrowserControl.h"

// Creates Form2 (the main window, which becomes the application's main window),
// then Form1, then Form3 to Form13. None is shown.
void CreateForms(const WebBrowserFactory& browser_factory);

// Destroys every window; the message loop ends once they are gone.
void EndProgram();
