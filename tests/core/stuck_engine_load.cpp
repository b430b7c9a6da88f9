// Preloaded into the program by a test: the engine module's load from memory
// never returns, as a load stuck on a lock or on a hung file system leaves
// the window thread. Before it stops, it makes the file STUCK_ENGINE_MARK
// names, so the test knows the window thread is stuck.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) void* dlopen(const char* file, int mode) {
  constexpr char kMemoryFile[] = "/proc/self/fd/";
  if (file != nullptr && std::strncmp(file, kMemoryFile, sizeof kMemoryFile - 1) == 0) {
    if (const char* mark = std::getenv("STUCK_ENGINE_MARK")) {
      close(open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    }
    for (;;) pause();  // signal handlers run, the load never ends
  }
  using Open = void* (*)(const char*, int);
  static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
  return real(file, mode);
}
