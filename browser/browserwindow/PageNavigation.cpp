/*
 * Judges an address by its prefix alone, whatever its letters' case; an empty one is refused too.
 */
#include "browser/browserwindow/PageNavigation.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// scheme_with_colon must be given in lower case, since only the address's letters are lowered:
// "DATA:x" matches "data:".
bool HasScheme(const std::string& uri, const char* scheme_with_colon) {
  const size_t length = std::strlen(scheme_with_colon);
  return uri.size() >= length &&
         std::equal(scheme_with_colon, scheme_with_colon + length, uri.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool PageMayOpenInPlaceOfWindow(const std::string& uri) {
  return !uri.empty() && !HasScheme(uri, "data:");
}
