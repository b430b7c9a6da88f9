// What the application-wide error handler shows for an error's message.
#pragma once

#include <string>

// The engine's refusal of an address: the system's text for an unspecified failure.
inline constexpr const char kRefusedAddressText[] = "Odefinierat fel";

// "No webpage to go to!" for the engine's refusal of an address (the exact
// text "Odefinierat fel"), else the exception report, its lines joined by a
// carriage return each.
std::string ErrorMessageFor(const std::string& error_text);
