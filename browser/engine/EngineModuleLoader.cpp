// Loads the engine module that the build placed inside the program file, and
// gives the program's engine calls their targets in it.
//
// The module is opened on the window thread, once the main window has drawn
// (the deferred control asks for it then), and through GLib's module loader.
// Opened on a side thread it froze the start: the window thread, building a
// widget from its template in answer to an event, held GLib's module lock and
// waited for the dynamic loader's lock in dlsym, while the side thread, inside
// dlopen with the loader's lock, ran libsoup's library constructor, which
// waited for GLib's module lock. Here no other thread of ours opens a library,
// and g_module_open takes GLib's module lock before the loader's, the order in
// which GtkBuilder and GIO's module loading take them on any thread; both
// locks are recursive, so the constructors' own g_module_open calls go
// through. The window waits for the module (about as long as WebKit's
// libraries take to map); keys typed meanwhile wait in the queue.
#include <fcntl.h>
#include <gmodule.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/engine/EngineFolders.h"
#include "browser/engine/EngineModule.h"
#include "browser/engine/WebKitBrowserControl.h"
#include "platform/errors.h"
#include "platform/userfolders.h"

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

const unsigned char* ModuleBytes() { return kelvorant_engine_module_start; }
size_t ModuleSize() {
  return static_cast<size_t>(kelvorant_engine_module_end - kelvorant_engine_module_start);
}

// The module's bytes in the program file's mapping were read to copy them;
// once the copy is open they are given back, so the process does not keep
// the module in memory twice. Only whole pages inside the bytes: the data
// around them stays.
void ReleaseModuleBytes() {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<uintptr_t>(ModuleBytes());
  const uintptr_t first = (begin + page - 1) / page * page;
  const uintptr_t end = (begin + ModuleSize()) / page * page;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

// What the loader gave: the module, or why not.
struct Opened {
  GModule* module = nullptr;
  std::string problem;
};

Opened Open(const std::string& path) {
  Opened opened;
  opened.module = g_module_open(path.c_str(), G_MODULE_BIND_LOCAL);
  if (opened.module == nullptr) {
    opened.problem = g_module_error();
  } else {
    g_module_make_resident(opened.module);  // its code runs until the program ends
  }
  return opened;
}

// The module opened from memory: nothing is written to disk. Some seccomp
// filters (containers, hardened services) refuse memfd_create.
Opened OpenFromMemory() {
  const int fd = memfd_create("Kelvorant engine", MFD_CLOEXEC);
  if (fd < 0) return {nullptr, std::string("memfd_create: ") + strerror(errno)};
  Opened opened;
  if (WriteAll(fd, ModuleBytes(), ModuleSize())) {
    opened = Open("/proc/self/fd/" + std::to_string(fd));
  } else {
    opened.problem = std::string("writing to memory: ") + strerror(errno);
  }
  close(fd);
  return opened;
}

// The module written to a file in a folder of its own that only the user can
// enter, opened, and removed at once with its folder: the mapped module lives
// on without a name. A folder whose file system forbids running code fails at
// loading, and the next is tried.
Opened OpenFromPrivateFile(const std::filesystem::path& base) {
  std::string folder = (base / "kelvorant-engine-XXXXXX").string();
  if (!platform::MakePrivateFolder(base) || mkdtemp(folder.data()) == nullptr) {
    return {nullptr, base.string() + ": " + strerror(errno)};
  }
  const std::string path = folder + "/kelvorant-engine.so";
  Opened opened;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
  if (fd < 0 || !WriteAll(fd, ModuleBytes(), ModuleSize()) || close(fd) != 0) {
    opened.problem = path + ": " + strerror(errno);
    if (fd >= 0) close(fd);
  } else {
    opened = Open(path);
  }
  unlink(path.c_str());
  rmdir(folder.c_str());
  return opened;
}

// Where an unnamed copy of the module may go when memory will not take it:
// the user's runtime folder (private, in memory), our cache folder, the
// temporary folder.
std::vector<std::filesystem::path> PrivateFileBases() {
  std::vector<std::filesystem::path> bases;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') bases.emplace_back(runtime);
  bases.push_back(EngineCacheFolder());
  const char* temporary = std::getenv("TMPDIR");
  bases.emplace_back(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp");
  return bases;
}

LoadedEngine LoadEngineModule() {
  LoadedEngine loaded;
  // Each way's failure, told only when no way works; a library the module
  // needs that fails fails every way alike, and is told once.
  std::vector<std::string> problems;
  const auto note = [&](const std::string& problem) {
    if (std::find(problems.begin(), problems.end(), problem) == problems.end()) {
      problems.push_back(problem);
    }
  };
  Opened opened = OpenFromMemory();
  const std::vector<std::filesystem::path> bases = PrivateFileBases();
  for (auto base = bases.begin(); opened.module == nullptr && base != bases.end(); ++base) {
    note(opened.problem);
    opened = OpenFromPrivateFile(*base);
  }
  ReleaseModuleBytes();
  if (opened.module == nullptr) {
    note(opened.problem);
    std::string text;
    for (const std::string& problem : problems) text += (text.empty() ? "" : "; ") + problem;
    loaded.problem = "The page engine could not be loaded: " + text;
    return loaded;
  }
  gpointer entry = nullptr;
  if (!g_module_symbol(opened.module, KELVORANT_ENGINE_ENTRY_POINTS, &entry) || entry == nullptr) {
    loaded.problem = "The page engine has no entry point";
    return loaded;
  }
  loaded.entry_points = reinterpret_cast<const EngineEntryPoints* (*)()>(entry)();
  return loaded;
}

// Loaded by the first call, on the window thread; a module that cannot be
// loaded is not tried again.
const EngineEntryPoints& Engine() {
  static const LoadedEngine loaded = LoadEngineModule();
  if (loaded.entry_points == nullptr) throw platform::Exception(loaded.problem);
  return *loaded.entry_points;
}

}  // namespace

std::unique_ptr<WebBrowserControl> CreateWebKitBrowserControl(wxWindow* parent) {
  return Engine().create_control(parent);
}
