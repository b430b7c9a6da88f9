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
// - Never offered: an empty entry, one that holds a password the program
//   knows (HoldsSecret), and one holding the mask put in a password's place
//   (going there would send the mask as the password).
// - At most kMaxAddressOffers; an empty text offers nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kMaxAddressOffers = 8;

// typed and the entries are 8-bit (Windows-1252) text; history is oldest first.
std::vector<std::string> AddressOffers(std::string_view typed,
                                       const std::vector<std::string>& history);

// Where an address's host begins and how long it is, as the rule above reads
// it: after "scheme://" and any "user:password@", up to a port, path, query
// or fragment. An address with a scheme but no "//" (mailto:, about:) has no
// host; one without a scheme is read as starting with its host.
std::string_view AddressHost(std::string_view address);
