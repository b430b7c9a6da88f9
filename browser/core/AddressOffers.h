// The addresses an address box offers while the user types: the history's
// entries that hold the typed text, best first. A pure function of the text
// and the history, so the order is decided in one place and tested by a table.
//
// The rules:
// - An entry is offered when it holds the typed text anywhere, letter case
//   aside (Windows-1252 letters: A-Z, the accented ones, and the pairs
//   Š/š, Œ/œ, Ž/ž, Ÿ/ÿ).
// - Entries where the text begins the host come first: the typed text is a
//   prefix of the entry's host ("exa" of http://user@example.org:8080/), of
//   the entry after its scheme ("example.org/pa" of
//   http://example.org/path), or of the whole entry ("http://exa").
//   The rest follow.
// - Within each group the most recent entry comes first (the history is
//   oldest first).
// - An address is offered once however often the history holds it.
// - An entry's user name and password are never offered: an entry that
//   carries them ("http://carol:pw@host/", as a history file of an earlier
//   version may hold) is matched and offered without them
//   (WithoutCredentials), as the history now keeps every new entry.
// - Never offered: an empty entry, one that holds a password the program
//   knows (HoldsSecret), and one holding the mask put in a password's place
//   (going there would send the mask as the password).
// - At most kMaxAddressOffers; an empty text offers nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "browser/core/AddressParts.h"  // the host, as the rules read it

inline constexpr size_t kMaxAddressOffers = 8;

// typed and the entries are 8-bit (Windows-1252) text; history is oldest first.
std::vector<std::string> AddressOffers(std::string_view typed,
                                       const std::vector<std::string>& history);
