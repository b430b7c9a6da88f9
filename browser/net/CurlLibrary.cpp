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
  if (call == nullptr && problem.empty()) problem.assign("no ").append(name);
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
#define KELVORANT_CURL_FIND(name) Find(library, "curl_" #name, c.name, problem);
  KELVORANT_CURL_CALLS(KELVORANT_CURL_FIND)
#undef KELVORANT_CURL_FIND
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
  static const CurlLibrary linked = [] {
    CurlLibrary c{};
#define KELVORANT_CURL_LINK(name) c.name = &curl_##name;
    KELVORANT_CURL_CALLS(KELVORANT_CURL_LINK)
#undef KELVORANT_CURL_LINK
    return c;
  }();
  return linked;
}

#endif

void CurlLibrary::Require(CURLoption option, int type) {
  // Options are numbered from their type: the long ones below the pointers'.
  if (option / 10000 * 10000 != type) {
    throw platform::Exception("The HTTP client was given option " + std::to_string(option) +
                              " with an argument of another type");
  }
}

CURLcode CurlLibrary::SetOption(CURL* easy, CURLoption option, long value) const {
  Require(option, CURLOPTTYPE_LONG);
  return easy_setopt(easy, option, value);
}

CURLcode CurlLibrary::SetOption(CURL* easy, CURLoption option, const char* text) const {
  Require(option, CURLOPTTYPE_STRINGPOINT);
  return easy_setopt(easy, option, text);
}

CURLcode CurlLibrary::SetOption(CURL* easy, CURLoption option, void* data) const {
  Require(option, CURLOPTTYPE_OBJECTPOINT);
  return easy_setopt(easy, option, data);
}
