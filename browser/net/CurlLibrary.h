// The HTTP client library's calls that the fetcher makes. The library is
// opened when the first fetch starts rather than linked: its many libraries
// (TLS, Kerberos, LDAP, SSH) then cost the program's start nothing. The small
// module that the package build links only to learn which library version
// these calls need has the linked ones.
#pragma once

#include <curl/curl.h>

#include <string>

struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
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
