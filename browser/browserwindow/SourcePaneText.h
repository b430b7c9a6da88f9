// The page-source pane's text as the toolkit's buffer holds it: UTF-8 of the
// program's 8-bit (Windows-1252) text, every byte value kept. NUL, which the
// buffer cannot hold, is held as the symbol for null (U+2400) and reads back
// as NUL; so does a symbol for null typed into the pane.
#pragma once

#include <cstddef>
#include <string>

std::string PaneUtf8FromAnsi(const char* ansi, size_t size);
std::string AnsiFromPaneUtf8(const char* utf8, size_t size);
