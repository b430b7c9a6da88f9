// Loads the engine module that the build placed inside the program file, and
// gives the program's engine calls their targets in it.
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <stdexcept>
#include <system_error>

#include "browser/browserwindow/EngineModule.h"
#include "browser/browserwindow/WebKitBrowserControl.h"

// The module's bytes, from the build (KELVORANT_ENGINE_MODULE names the file).
extern "C" {
extern const unsigned char kelvorant_engine_module_start[] __attribute__((visibility("hidden")));
extern const unsigned char kelvorant_engine_module_end[] __attribute__((visibility("hidden")));
}
asm(".pushsection .rodata\n"
    ".balign 64\n"
    ".hidden kelvorant_engine_module_start\n"
    ".hidden kelvorant_engine_module_end\n"
    "kelvorant_engine_module_start:\n"
    ".incbin \"" KELVORANT_ENGINE_MODULE
    "\"\n"
    "kelvorant_engine_module_end:\n"
    ".popsection\n");

namespace {

struct LoadedEngine {
  const EngineEntryPoints* entry_points = nullptr;
  std::string problem;  // why there are none
};

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

LoadedEngine LoadEngineModule() {
  const size_t size =
      static_cast<size_t>(kelvorant_engine_module_end - kelvorant_engine_module_start);
  LoadedEngine loaded;
  // The module is opened from memory: nothing is written to disk.
  const int fd = memfd_create("Kelvorant engine", MFD_CLOEXEC);
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || !WriteAll(fd, kelvorant_engine_module_start, size)) {
    loaded.problem = "The page engine could not be loaded: " + std::string(strerror(errno));
  } else if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    auto entry = reinterpret_cast<const EngineEntryPoints* (*)()>(
        dlsym(module, KELVORANT_ENGINE_ENTRY_POINTS));
    if (entry != nullptr) {
      loaded.entry_points = entry();
    } else {
      loaded.problem = "The page engine has no entry point";
    }
  } else {
    loaded.problem = "The page engine could not be loaded: " + std::string(dlerror());
  }
  if (fd >= 0) close(fd);
  // The sandbox check runs bubblewrap: it is answered here, off the window thread.
  if (loaded.entry_points != nullptr) loaded.entry_points->sandbox_problem();
  return loaded;
}

std::shared_future<LoadedEngine>& Loading() {
  static std::shared_future<LoadedEngine> loading;
  return loading;
}

const EngineEntryPoints& Engine() {
  StartLoadingEngine();
  const LoadedEngine& loaded = Loading().get();
  if (loaded.entry_points == nullptr) throw std::runtime_error(loaded.problem);
  return *loaded.entry_points;
}

}  // namespace

void StartLoadingEngine() {
  if (Loading().valid()) return;
  try {
    Loading() = std::async(std::launch::async, LoadEngineModule).share();
  } catch (const std::system_error&) {
    // No thread to be had: the first call to the engine loads it.
    Loading() = std::async(std::launch::deferred, LoadEngineModule).share();
  }
}

bool EngineLoaded() {
  return Loading().valid() &&
         Loading().wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

std::unique_ptr<WebBrowserControl> CreateWebKitBrowserControl(wxWindow* parent) {
  return Engine().create_control(parent);
}

const std::string& EngineSandboxProblem() { return Engine().sandbox_problem(); }
