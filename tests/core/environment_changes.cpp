// Preloaded into the program by a test: records each change the program makes
// to its environment (setenv, unsetenv, putenv, clearenv, GLib's g_setenv
// among their callers) while another thread runs. glibc's getenv reads the
// environment without a lock, so no such change is safe. Each one is a line
// "<call> <variable>: <n> threads" in the file ENVIRONMENT_CHANGES_LOG names;
// the engine's processes, which inherit the preload, record nothing.
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int ThreadCount() {
  int threads = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* task = readdir(tasks)) threads += task->d_name[0] != '.';
    closedir(tasks);
  }
  return threads;
}

void Record(const char* call, const char* variable) {
  if (std::strcmp(program_invocation_short_name, "Kelvorant b16") != 0) return;
  const int threads = ThreadCount();
  if (threads <= 1) return;
  const char* log = std::getenv("ENVIRONMENT_CHANGES_LOG");
  if (log == nullptr) return;
  const int saved_errno = errno;
  const std::string line = std::string(call) + " " + (variable != nullptr ? variable : "") + ": " +
                           std::to_string(threads) + " threads\n";
  const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
    close(fd);
  }
  errno = saved_errno;
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int setenv(const char* name, const char* value,
                                                             int overwrite) {
  Record("setenv", name);
  static const auto real = Real<int (*)(const char*, const char*, int)>("setenv");
  return real(name, value, overwrite);
}

extern "C" __attribute__((visibility("default"))) int unsetenv(const char* name) {
  Record("unsetenv", name);
  static const auto real = Real<int (*)(const char*)>("unsetenv");
  return real(name);
}

extern "C" __attribute__((visibility("default"))) int putenv(char* assignment) {
  Record("putenv", assignment);
  static const auto real = Real<int (*)(char*)>("putenv");
  return real(assignment);
}

extern "C" __attribute__((visibility("default"))) int clearenv() {
  Record("clearenv", nullptr);
  static const auto real = Real<int (*)()>("clearenv");
  return real();
}
