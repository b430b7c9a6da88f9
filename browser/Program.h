// The program block: creates the windows in their fixed order and
// ends the program once the main window has closed.
#pragma once

#include <string>

#include "browser/Windows.h"
#include "browser/browserwindow/WebBrowserControl.h"

// The real engine's web control. When pages cannot run in the engine's
// sandbox on this machine, the development log says why once the windows exist.
std::unique_ptr<WebBrowserControl> CreateEngineBrowserControl(wxWindow* parent);
// What the start says in message boxes before any window shows, so that the
// user's first keys go to the main window, not into a box: run as root, the
// first start in an installation says that pages are not confined; a data or
// cache folder that cannot keep what pages store is said once per run.
void ShowStartNotices();

// Creates every window at once in the order of Windows' members, as the start
// does, and shows none: for the tools that picture or time the windows.
void CreateWindows(const WebBrowserFactory& browser_factory);

// The whole start: removes what an interrupted write left behind, asks the
// system to tell the program when it must end, creates the windows in the
// order of Windows' members (the main window first; it becomes the
// application's main window) and shows the main window. The main and browser
// windows are made before the show; the others, hidden until a command
// shows one, once the main window has been drawn or before the user's first
// click, key or menu item, whichever comes first. A start address (1252 text)
// then goes into the main window's address box and Go runs, as a user's Go
// does, once the events the start queued have been handled; its errors reach
// the error report.
void StartProgram(const WebBrowserFactory& browser_factory, const std::string& start_address = "");

// Makes the windows that StartProgram left for later, unless they exist (or
// the program has ended): for whatever needs all of them now.
void CreateRemainingWindows();

// Destroys every window; the message loop ends once they are gone. Everything
// that could still reach across windows (the surf clock, the engine's reports,
// the application's idle and message events) is silenced first, because the
// windows go one by one.
void EndProgram();

// The system asks the program to end (log-off, SIGTERM, SIGINT): the close
// sequence runs as for a close that cannot be refused, then the process ends
// at once with exit code 0, whatever nested loop (a message box) is running.
void EndOnSystemRequest();
