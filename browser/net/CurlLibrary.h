// The HTTP client library's calls that the fetcher makes. The library is
// opened when the first fetch starts rather than linked: its many libraries
// (TLS, Kerberos, LDAP, SSH) then cost the program's start nothing. The small
// module that the package build links only to learn which library version
// these calls need has the linked ones.
#pragma once

#include <curl/curl.h>

#include <string>

// The calls, named once: each is curl_<name> in the library.
#define KELVORANT_CURL_CALLS(CALL) \
  CALL(global_init)                \
  CALL(easy_init)                  \
  CALL(easy_cleanup)               \
  CALL(easy_setopt)                \
  CALL(easy_getinfo)               \
  CALL(easy_strerror)              \
  CALL(multi_init)                 \
  CALL(multi_cleanup)              \
  CALL(multi_add_handle)           \
  CALL(multi_remove_handle)        \
  CALL(multi_perform)              \
  CALL(multi_info_read)            \
  CALL(multi_poll)                 \
  CALL(multi_wakeup)

struct CurlLibrary {
#define KELVORANT_CURL_MEMBER(name) decltype(&curl_##name) name;
  KELVORANT_CURL_CALLS(KELVORANT_CURL_MEMBER)
#undef KELVORANT_CURL_MEMBER

  // Options by the type libcurl reads their argument as (the type is part of
  // the option's number): the call through the library's pointer has none of
  // the header's type checks, so these keep them, and an option given an
  // argument of another type throws before it reaches the library.
  CURLcode SetOption(CURL* easy, CURLoption option, long value) const;
  CURLcode SetOption(CURL* easy, CURLoption option, const char* text) const;
  CURLcode SetOption(CURL* easy, CURLoption option, void* data) const;
  template <typename Result, typename... Arguments>
  CURLcode SetOption(CURL* easy, CURLoption option, Result (*callback)(Arguments...)) const {
    Require(option, CURLOPTTYPE_FUNCTIONPOINT);
    return easy_setopt(easy, option, callback);
  }

 private:
  static void Require(CURLoption option, int type);
};

// The calls, the library opened on the first use; throws platform::Exception
// naming the library when it cannot be had. The fetcher's first use is on the
// window thread, as it sets a transfer up. No library in libcurl's tree uses
// GLib, so none of their constructors waits for GLib's module lock: opening
// it beside the toolkit could not deadlock with it either.
const CurlLibrary& Curl();

#ifndef KELVORANT_LINKED_CURL
// The calls in the library `file` (a name the loader searches for, or a
// path); throws as Curl() does when it cannot be opened or lacks one.
CurlLibrary OpenCurlLibrary(const std::string& file);
#endif
