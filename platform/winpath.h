// Program file names are written as the system writes them ("config\x.cfg",
// "imgs\bgimg.bmp", "config/Kelvorant.cfg"): both separators, relative to the
// current directory. Each component is matched without regard to letter case
// against what exists, so every spelling of a name reaches one entry (the
// smallest, where several differ only in case); a component that does not
// exist keeps the spelling given (so new files get the program's spelling).
#pragma once

#include <filesystem>
#include <string>

namespace platform {

std::filesystem::path ResolveFileName(const std::string& ansi_name);
// The same for a name that may hold any character (a bookmark named after a
// page title in any script). Letters 1252 spells match without regard to
// case as above; every other character matches only itself. A name 1252 can
// spell resolves exactly as its 8-bit form does.
std::filesystem::path ResolveFileName(const std::wstring& name);

// Whether a program file name can name a file at all. Bytes below 32 (NUL and
// the control characters) are never part of a file name on the system the
// program was written for, so a name holding one (a page title full of escape
// sequences made into a bookmark name) names no file; a NUL would besides cut
// the name short at this system and reach another file. The file layer refuses
// such names before resolving them.
bool IsValidFileName(const std::string& ansi_name);
bool IsValidFileName(const std::wstring& name);

}  // namespace platform
