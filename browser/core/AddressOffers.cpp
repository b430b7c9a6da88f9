#include "browser/core/AddressOffers.h"

#include <algorithm>
#include <array>

#include "browser/core/AddressParts.h"
#include "browser/core/Secrets.h"

namespace {

// Windows-1252 case folding, a table of the 256 bytes.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 32);
  // À..Þ to à..þ, except × (0xD7), which has no small form.
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) table[c] = static_cast<unsigned char>(c + 32);
  }
  table[0x8A] = 0x9A;  // Š
  table[0x8C] = 0x9C;  // Œ
  table[0x8E] = 0x9E;  // Ž
  table[0x9F] = 0xFF;  // Ÿ
  return table;
}
constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

unsigned char Fold(char c) { return kFold[static_cast<unsigned char>(c)]; }

std::string Folded(std::string_view text) {
  std::string folded(text.size(), '\0');
  std::transform(text.begin(), text.end(), folded.begin(),
                 [](char c) { return static_cast<char>(Fold(c)); });
  return folded;
}

// Whether text begins with the folded text `start`, letter case aside.
bool BeginsWith(std::string_view text, std::string_view start) {
  if (start.size() > text.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    if (Fold(text[i]) != static_cast<unsigned char>(start[i])) return false;
  }
  return true;
}

// Whether text holds the folded text `part`, letter case aside. The first
// byte is looked for before the rest is compared: most positions fail there.
bool Holds(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  const unsigned char first = static_cast<unsigned char>(part[0]);
  const size_t last_start = text.size() - part.size();
  for (size_t at = 0; at <= last_start; ++at) {
    if (Fold(text[at]) == first && BeginsWith(text.substr(at + 1), part.substr(1))) return true;
  }
  return false;
}

bool HostBeginsWith(std::string_view address, std::string_view typed) {
  return BeginsWith(AddressHost(address), typed) ||
         BeginsWith(AddressAfterScheme(address), typed) || BeginsWith(address, typed);
}

bool Offerable(std::string_view address) {
  return address.find(kSecretMask) == std::string_view::npos && !HoldsSecret(std::string(address));
}

bool Listed(const std::vector<std::string>& list, std::string_view address) {
  return std::find(list.begin(), list.end(), address) != list.end();
}

}  // namespace

std::vector<std::string> AddressOffers(std::string_view typed,
                                       const std::vector<std::string>& history) {
  std::vector<std::string> host_first, others, refused;
  if (typed.empty()) return host_first;
  const std::string folded = Folded(typed);
  std::string without_credentials;
  for (size_t i = history.size(); i-- > 0 && host_first.size() < kMaxAddressOffers;) {
    // An entry with a user name and password (a history file of an earlier
    // version) is read, matched and offered without them; one without an "@",
    // as most are, is not looked into for them.
    std::string_view address = history[i];
    if (address.find('@') != std::string_view::npos && !AddressCredentials(address).empty()) {
      without_credentials = WithoutCredentials(address);
      address = without_credentials;
    }
    if (address.empty() || !Holds(address, folded)) continue;
    std::vector<std::string>& group = HostBeginsWith(address, folded) ? host_first : others;
    if (group.size() == kMaxAddressOffers || Listed(group, address)) continue;
    // A refused address is remembered, so a history full of one is judged once.
    if (Listed(refused, address)) continue;
    if (!Offerable(address)) {
      refused.emplace_back(address);
      continue;
    }
    group.emplace_back(address);
  }
  const size_t from_others = std::min(others.size(), kMaxAddressOffers - host_first.size());
  host_first.insert(host_first.end(), others.begin(), others.begin() + from_others);
  return host_first;
}
