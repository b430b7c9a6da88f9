#include "browser/net/CurlLibrary.h"

#include <string>

#include "platform/errors.h"

#ifndef KELVORANT_LINKED_CURL
#include <dlfcn.h>

namespace {
// The library's name as its package installs it (the ABI the headers are for).
constexpr char kCurlLibraryFile[] = "libcurl.so.4";

struct Opened {
  CurlLibrary calls{};
  std::string problem;  // why there are none
};

// The first call the library lacks is the problem.
template <typename Call>
void Find(void* library, const char* name, Call& call, std::string& problem) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  if (call == nullptr && problem.empty()) problem = std::string("no ") + name;
}

Opened Open(const std::string& file) {
  Opened opened;
  // Never closed: transfers may run until the program ends.
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    opened.problem = dlerror();
    return opened;
  }
  CurlLibrary& c = opened.calls;
  std::string& problem = opened.problem;
  Find(library, "curl_global_init", c.global_init, problem);
  Find(library, "curl_easy_init", c.easy_init, problem);
  Find(library, "curl_easy_cleanup", c.easy_cleanup, problem);
  Find(library, "curl_easy_setopt", c.easy_setopt, problem);
  Find(library, "curl_easy_getinfo", c.easy_getinfo, problem);
  Find(library, "curl_easy_strerror", c.easy_strerror, problem);
  Find(library, "curl_multi_init", c.multi_init, problem);
  Find(library, "curl_multi_cleanup", c.multi_cleanup, problem);
  Find(library, "curl_multi_add_handle", c.multi_add_handle, problem);
  Find(library, "curl_multi_remove_handle", c.multi_remove_handle, problem);
  Find(library, "curl_multi_perform", c.multi_perform, problem);
  Find(library, "curl_multi_info_read", c.multi_info_read, problem);
  Find(library, "curl_multi_poll", c.multi_poll, problem);
  Find(library, "curl_multi_wakeup", c.multi_wakeup, problem);
  if (!problem.empty()) problem = file + ": " + problem;
  return opened;
}

const CurlLibrary& Checked(const Opened& opened) {
  if (!opened.problem.empty()) {
    throw platform::Exception("The HTTP client could not be loaded: " + opened.problem);
  }
  return opened.calls;
}
}  // namespace

CurlLibrary OpenCurlLibrary(const std::string& file) { return Checked(Open(file)); }

const CurlLibrary& Curl() {
  static const Opened opened = Open(kCurlLibraryFile);
  return Checked(opened);
}

#else

const CurlLibrary& Curl() {
  static const CurlLibrary linked{
      &curl_global_init,      &curl_easy_init,           &curl_easy_cleanup,  &curl_easy_setopt,
      &curl_easy_getinfo,     &curl_easy_strerror,       &curl_multi_init,    &curl_multi_cleanup,
      &curl_multi_add_handle, &curl_multi_remove_handle, &curl_multi_perform, &curl_multi_info_read,
      &curl_multi_poll,       &curl_multi_wakeup};
  return linked;
}

#endif
