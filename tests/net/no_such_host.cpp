// Tests send nothing beyond the loopback interface, not even a name lookup:
// this stand-in for the C library's resolver answers "no such name" for every
// host under ".invalid" (a name that can never exist) without asking a name
// server, and hands every other lookup to the real resolver.
#include <dlfcn.h>
#include <netdb.h>

#include <cstring>

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** result) {
  if (node) {
    const size_t length = std::strlen(node);
    constexpr char kNeverExists[] = ".invalid";
    constexpr size_t kSuffix = sizeof kNeverExists - 1;
    if (length >= kSuffix && strcasecmp(node + length - kSuffix, kNeverExists) == 0) {
      return EAI_NONAME;
    }
  }
  using Resolver = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
  static const auto real = reinterpret_cast<Resolver>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return real(node, service, hints, result);
}
