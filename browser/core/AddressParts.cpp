#include "browser/core/AddressParts.h"

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSchemeCharacter(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The length of "scheme:" at the start of address, 0 when there is none.
size_t SchemeLength(std::string_view address) {
  if (address.empty() || !IsLetter(address[0])) return 0;
  size_t at = 1;
  while (at < address.size() && IsSchemeCharacter(address[at])) ++at;
  if (at == address.size() || address[at] != ':') return 0;
  // "example.org:8080/" is a host and its port.
  if (at + 1 < address.size() && address[at + 1] >= '0' && address[at + 1] <= '9') return 0;
  return at + 1;
}

bool BeginsWithoutCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != start[i]) return false;
  }
  return true;
}

// The schemes the engine is handed without "http://" in front when typed
// without "//".
bool OpensWithoutSlashes(std::string_view address) {
  for (std::string_view scheme : {"about:", "data:", "file:", "javascript:", "mailto:"}) {
    if (BeginsWithoutCase(address, scheme)) return true;
  }
  return false;
}

// Where the authority begins in address, npos for an address without one.
size_t AuthorityStart(std::string_view address) {
  const size_t scheme = SchemeLength(address);
  if (scheme == 0) return 0;
  if (address.substr(scheme).starts_with("//")) return scheme + 2;
  // "carol:pw@host/" is a web address typed without its "http://", not one of
  // the scheme "carol".
  if (address.find("://") == std::string_view::npos && !OpensWithoutSlashes(address)) return 0;
  return std::string_view::npos;
}

std::string_view Authority(std::string_view address) {
  const size_t start = AuthorityStart(address);
  if (start == std::string_view::npos) return {};
  const std::string_view rest = address.substr(start);
  return rest.substr(0, rest.find_first_of("/?#"));
}

}  // namespace

std::string_view AddressAfterScheme(std::string_view address) {
  const size_t scheme = SchemeLength(address);
  std::string_view rest = address.substr(scheme);
  if (scheme != 0 && rest.starts_with("//")) rest.remove_prefix(2);
  return rest;
}

std::string_view AddressHost(std::string_view address) {
  std::string_view host = Authority(address);
  if (const size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  if (host.starts_with('[')) return host.substr(0, host.find(']') + 1);  // an IPv6 host
  return host.substr(0, host.find(':'));
}

std::string_view AddressCredentials(std::string_view address) {
  const std::string_view authority = Authority(address);
  // The last "@" ends them: a user name may hold one.
  const size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return {};
  return authority.substr(0, at + 1);
}

std::string WithoutCredentials(std::string_view address) {
  const std::string_view credentials = AddressCredentials(address);
  std::string without(address);
  if (!credentials.empty()) {
    without.erase(static_cast<size_t>(credentials.data() - address.data()), credentials.size());
  }
  return without;
}
