#include "browser/engine/EngineAddress.h"

#include <glib.h>

#include <algorithm>
#include <cwctype>

namespace {
std::string NonNull(const char* text) { return text != nullptr ? text : ""; }
}  // namespace

std::wstring EngineAddressFor(const std::wstring& typed) {
  const bool blank =
      std::all_of(typed.begin(), typed.end(), [](wchar_t c) { return std::iswspace(c) != 0; });
  if (blank) return {};
  static const std::wstring kSchemesWithoutSlashes[] = {L"about:", L"data:", L"file:", L"mailto:",
                                                        L"javascript:"};
  if (typed.find(L"://") != std::wstring::npos) return typed;
  std::wstring lower = typed;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  for (const auto& scheme : kSchemesWithoutSlashes) {
    if (lower.rfind(scheme, 0) == 0) return typed;
  }
  return L"http://" + typed;
}

std::pair<std::string, int> HostAndPort(const std::string& uri) {
  std::pair<std::string, int> found{"", -1};
  if (GUri* parsed = g_uri_parse(uri.c_str(), G_URI_FLAGS_NONE, nullptr)) {
    found.first = NonNull(g_uri_get_host(parsed));
    found.second = g_uri_get_port(parsed);
    if (found.second == -1) {
      const std::string scheme = NonNull(g_uri_get_scheme(parsed));
      found.second = scheme == "https" ? 443 : scheme == "http" ? 80 : -1;
    }
    g_uri_unref(parsed);
  }
  return found;
}

std::string AsciiAddress(const std::string& utf8) {
  const size_t authority = utf8.find("://");
  size_t host_begin = std::string::npos, host_end = std::string::npos;
  if (authority != std::string::npos) {
    const size_t authority_end = std::min(utf8.find_first_of("/?#", authority + 3), utf8.size());
    const size_t at = utf8.rfind('@', authority_end);
    host_begin = at != std::string::npos && at > authority ? at + 1 : authority + 3;
    host_end = std::min(utf8.find(':', host_begin), authority_end);
  }
  std::string ascii;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const bool host_beyond_ascii =
        i == host_begin && host_end > host_begin &&
        std::any_of(utf8.begin() + host_begin, utf8.begin() + host_end,
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (host_beyond_ascii) {
      const std::string host = utf8.substr(host_begin, host_end - host_begin);
      gchar* idna = g_hostname_to_ascii(host.c_str());
      ascii += idna != nullptr ? idna : host;
      g_free(idna);
      i = host_end - 1;
      continue;
    }
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      ascii += utf8[i];
      continue;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    ascii += '%';
    ascii += kHex[byte >> 4];
    ascii += kHex[byte & 0xf];
  }
  return ascii;
}

bool IsWebAddress(const std::string& uri) {
  return g_ascii_strncasecmp(uri.c_str(), "http://", 7) == 0 ||
         g_ascii_strncasecmp(uri.c_str(), "https://", 8) == 0;
}
