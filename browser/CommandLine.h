// What the program does with its command line, decided before anything
// starts: start as ever, start and go to one address, or refuse.
//
// An address is what the desktop hands a web browser: an http:, https: or
// file: address (the scheme in any letter case, followed by "//" and more), or
// a file's full path, which becomes a file: address with the bytes outside
// the unreserved ones escaped as %XX. The address goes to the address box as
// it is, as if typed, so it must be text the box can hold (Windows-1252, no
// control characters). More than one argument, or one that is not an address,
// is refused: the program prints why and ends with exit code 2, having shown
// nothing.
#pragma once

#include <string>
#include <vector>

struct StartRequest {
  enum class Kind { Plain, GoTo, Refuse };
  Kind kind = Kind::Plain;
  std::string address;  // GoTo: 1252 text for the address box
  // Refuse: one line for the error output, without a line end or any other
  // control character.
  std::string refusal;
};

// arguments: the command line after the program's name, as the system gives
// it (UTF-8 bytes).
StartRequest DecideStart(const std::vector<std::string>& arguments);

// The exit code of a refused start.
inline constexpr int kRefusedStartExitCode = 2;
