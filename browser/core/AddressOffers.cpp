#include "browser/core/AddressOffers.h"

#include <algorithm>
#include <array>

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

bool IsSchemeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '-' || c == '.';
}

// The length of "scheme:" at the start of address, 0 when there is none.
size_t SchemeLength(std::string_view address) {
  if (address.empty() ||
      !((address[0] >= 'a' && address[0] <= 'z') || (address[0] >= 'A' && address[0] <= 'Z'))) {
    return 0;
  }
  size_t at = 1;
  while (at < address.size() && IsSchemeCharacter(address[at])) ++at;
  if (at == address.size() || address[at] != ':') return 0;
  // "example.org:8080/" is a host and its port.
  if (at + 1 < address.size() && address[at + 1] >= '0' && address[at + 1] <= '9') return 0;
  return at + 1;
}

// The address after its scheme and the "//" that may follow it.
std::string_view AfterScheme(std::string_view address) {
  std::string_view rest = address.substr(SchemeLength(address));
  if (rest.size() != address.size() && rest.starts_with("//")) rest.remove_prefix(2);
  return rest;
}

bool HostBeginsWith(std::string_view address, std::string_view typed) {
  return BeginsWith(AddressHost(address), typed) || BeginsWith(AfterScheme(address), typed) ||
         BeginsWith(address, typed);
}

bool Offerable(const std::string& address) {
  return address.find(kSecretMask) == std::string::npos && !HoldsSecret(address);
}

bool Listed(const std::vector<std::string>& list, const std::string& address) {
  return std::find(list.begin(), list.end(), address) != list.end();
}

}  // namespace

std::string_view AddressHost(std::string_view address) {
  const size_t scheme = SchemeLength(address);
  std::string_view rest = address.substr(scheme);
  if (scheme != 0) {
    if (!rest.starts_with("//")) return {};
    rest.remove_prefix(2);
  }
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  if (rest.starts_with('[')) return rest.substr(0, rest.find(']') + 1);  // an IPv6 host
  return rest.substr(0, rest.find(':'));
}

std::vector<std::string> AddressOffers(std::string_view typed,
                                       const std::vector<std::string>& history) {
  std::vector<std::string> host_first, others, refused;
  if (typed.empty()) return host_first;
  const std::string folded = Folded(typed);
  for (size_t i = history.size(); i-- > 0 && host_first.size() < kMaxAddressOffers;) {
    const std::string& address = history[i];
    if (address.empty() || !Holds(address, folded)) continue;
    std::vector<std::string>& group = HostBeginsWith(address, folded) ? host_first : others;
    if (group.size() == kMaxAddressOffers || Listed(group, address)) continue;
    // A refused address is remembered, so a history full of one is judged once.
    if (Listed(refused, address)) continue;
    if (!Offerable(address)) {
      refused.push_back(address);
      continue;
    }
    group.push_back(address);
  }
  const size_t from_others = std::min(others.size(), kMaxAddressOffers - host_first.size());
  host_first.insert(host_first.end(), others.begin(), others.begin() + from_others);
  return host_first;
}
