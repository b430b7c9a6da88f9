// Where the engine may go when a page asks it to.
#pragma once

#include <string>

// Whether a link or script of a page that aims at a new window may have its
// address (as the engine writes it) shown in the browser window instead.
// Never a data: address: a page may not put one at the top level (the engine
// blocks it when the page sets it itself, as browsers do).
bool PageMayOpenInPlaceOfWindow(const std::string& uri);
