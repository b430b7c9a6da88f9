/*
 * Prepares addresses for the engine and reads facts off them, each function working alone on the
 * text it is given. GLib does the parsing, escaping and IDNA conversion; the strings it allocates
 * are copied into std::string and freed here.
 */
#include "browser/engine/EngineAddress.h"

#include <glib.h>

#include <algorithm>
#include <cwctype>

namespace {
std::string NonNull(const char* text) { return text != nullptr ? text : ""; }
}  // namespace

std::wstring EngineAddressFor(const std::wstring& typed) {
  // An empty text counts as blank too, since all_of holds for an empty range.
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

namespace {
// The URI's delimiters and escapes stay as written; what a URI cannot hold as
// it is (bytes beyond ASCII, spaces, control characters) is percent-encoded.
std::string Escaped(const char* part) {
  static const std::string kKept = [] {
    std::string kept;
    for (char c = 0x20; c < 0x7f; ++c) kept += c;
    return kept;
  }();
  if (part == nullptr) return "";
  // "%" is among the kept characters, so an existing "%20" does not turn into "%2520"; FALSE has
  // UTF-8 letters encoded byte by byte, "é" as "%C3%A9".
  gchar* escaped = g_uri_escape_string(part, kKept.c_str(), FALSE);
  std::string text = escaped;
  g_free(escaped);
  return text;
}
}  // namespace

std::string AsciiAddress(const std::string& utf8) {
  constexpr auto kAsWritten = static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS);
  gchar *scheme = nullptr, *userinfo = nullptr, *host = nullptr, *path = nullptr, *query = nullptr,
        *fragment = nullptr;
  gint port = -1;
  // Split as written (escapes kept); a host beyond ASCII takes its IDNA form.
  if (!g_uri_split(utf8.c_str(), kAsWritten, &scheme, &userinfo, &host, &port, &path, &query,
                   &fragment, nullptr)) {
    return Escaped(utf8.c_str());
  }
  // The host comes percent-encoded where it goes beyond ASCII.
  gchar* plain_host = host != nullptr ? g_uri_unescape_string(host, nullptr) : nullptr;
  // "bücher.example" becomes "xn--bcher-kva.example"; for a name GLib cannot convert the result is
  // null, and the host as split, escaped, takes its place.
  gchar* idna = plain_host != nullptr ? g_hostname_to_ascii(plain_host) : nullptr;
  const std::string ascii_host = idna != nullptr ? idna : Escaped(host);
  const std::string ascii_userinfo = Escaped(userinfo), ascii_path = Escaped(path),
                    ascii_query = Escaped(query), ascii_fragment = Escaped(fragment);
  gchar* joined =
      g_uri_join(kAsWritten, scheme, userinfo != nullptr ? ascii_userinfo.c_str() : nullptr,
                 host != nullptr ? ascii_host.c_str() : nullptr, port, ascii_path.c_str(),
                 query != nullptr ? ascii_query.c_str() : nullptr,
                 fragment != nullptr ? ascii_fragment.c_str() : nullptr);
  std::string ascii = joined;
  for (gchar* piece : {scheme, userinfo, host, path, query, fragment, plain_host, idna, joined}) {
    g_free(piece);
  }
  return ascii;
}

bool IsWebAddress(const std::string& uri) {
  return g_ascii_strncasecmp(uri.c_str(), "http://", 7) == 0 ||
         g_ascii_strncasecmp(uri.c_str(), "https://", 8) == 0;
}
