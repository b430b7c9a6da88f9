// The program block: creates the thirteen windows in their fixed order and
// ends the program once the main window has closed.
#pragma once

#include "browser/Windows.h"
#include "browser/browserwindow/WebBrowserControl.h"

// Creates the windows in the order of Windows' members; the main window comes
// first and becomes the application's main window. None is shown.
void CreateWindows(const WebBrowserFactory& browser_factory);

// Destroys every window; the message loop ends once they are gone.
void EndProgram();
