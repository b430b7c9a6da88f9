// Addresses as the engine takes them: what a typed text becomes, and what
// the control reads off an address (its host and port, whether it is the
// web's).
#pragma once

#include <string>
#include <utility>

// The address handed to the engine for a typed text, or empty when the engine
// must refuse it: a text without a scheme gets "http://" in front, as users of
// a browser expect when they type "example.org".
std::wstring EngineAddressFor(const std::wstring& typed);

// The host and port of an address, the port being the scheme's default when
// the address names none (-1 for a scheme without one).
std::pair<std::string, int> HostAndPort(const std::string& uri);

// The address in ASCII as the engine writes it from UTF-8: a request made
// from text reads its bytes as Latin-1, so what a URI cannot hold as it is
// (letters beyond ASCII, spaces) is percent-encoded here, and a host beyond
// ASCII takes its IDNA form; delimiters and escapes stay as written.
std::string AsciiAddress(const std::string& utf8);

// Whether the address is an http or https one.
bool IsWebAddress(const std::string& uri);
