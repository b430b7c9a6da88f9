#include "browser/engine/EngineCompositing.h"

#include <EGL/egl.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

std::optional<std::string> CompositingModeOverride(const char* user_choice,
                                                   bool render_node_present) {
  if (user_choice != nullptr) return std::nullopt;
  if (render_node_present) return std::nullopt;
  return "1";
}

bool RenderNodePresent() {
  // Asked twice as the program starts (the compositing, the program's GL).
  static const bool present = [] {
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/dev/dri", error), end; !error && entry != end;
         entry.increment(error)) {
      if (entry->path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
  }();
  return present;
}

void ChooseEngineCompositing() {
  const auto value =
      CompositingModeOverride(getenv("WEBKIT_DISABLE_COMPOSITING_MODE"), RenderNodePresent());
  if (value) setenv("WEBKIT_DISABLE_COMPOSITING_MODE", value->c_str(), 1);
}

bool ProgramGoesWithoutGL(const char* compositing_disabled, bool render_node_present,
                          bool renderers_chosen) {
  return compositing_disabled != nullptr && std::string(compositing_disabled) == "1" &&
         !render_node_present && !renderers_chosen;
}

namespace {
bool gl_hidden = false;
bool toolkit_gl_hidden = false;  // the user's own GDK_GL stands
}  // namespace

void HideGLFromProgram() {
  if (ProgramGoesWithoutGL(
          getenv("WEBKIT_DISABLE_COMPOSITING_MODE"), RenderNodePresent(),
          getenv(kEglRendererFiles) != nullptr || getenv(kEglRendererFolders) != nullptr)) {
    gl_hidden = setenv(kEglRendererFolders, "", 1) == 0;
    // The toolkit would look for GL (GLX) as it opens the display.
    if (getenv(kToolkitGL) == nullptr) toolkit_gl_hidden = setenv(kToolkitGL, "disable", 1) == 0;
  }
}

void SettleProgramGL() {
  if (gl_hidden) {
    // The engine's loader would open EGL later all the same; with no other
    // thread there is no lock order to keep with the toolkit's module loading.
    if (void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL)) {
      // The client extensions: the question that has EGL list its renderers.
      if (auto* query = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(dlsym(egl, "eglQueryString"))) {
        query(EGL_NO_DISPLAY, EGL_EXTENSIONS);
      }
    }
    unsetenv(kEglRendererFolders);
  }
  if (toolkit_gl_hidden) unsetenv(kToolkitGL);
  gl_hidden = toolkit_gl_hidden = false;
}
