// Whether the engine composites pages with GL. Without a graphics processor
// the GL is the software renderer (Mesa's llvmpipe): its code generator is
// loaded into both the program and the web process (about 20 MB each, more
// once it has compiled shaders) and its start costs time, for no gain on
// pages a software rasterizer draws as fast. With a graphics processor the
// engine keeps compositing: scrolling, CSS animations and video stay on it.
#pragma once

#include <optional>
#include <string>

// The value the program gives WEBKIT_DISABLE_COMPOSITING_MODE, or nothing to
// leave the engine's choice. user_choice is the environment's value (nullptr
// when unset): whoever sets it decides; render_node_present says whether a
// graphics processor offers a render node (/dev/dri/renderD*).
std::optional<std::string> CompositingModeOverride(const char* user_choice,
                                                   bool render_node_present);

// Whether this machine has a graphics processor's render node (looked up once
// per run).
bool RenderNodePresent();

// Applies CompositingModeOverride to this process's environment (the web
// process inherits it); call before the engine starts.
void ChooseEngineCompositing();

// Without a graphics processor, while the engine does not composite, the
// program's own process draws no GL; yet the engine's side of it would load
// the software renderer (and its code generator) only to ask what it offers:
// about 35 MB of the program's memory. The web process, which draws the pages,
// keeps it. Whether the program goes without: compositing_disabled is the
// environment's WEBKIT_DISABLE_COMPOSITING_MODE; renderers_chosen says whether
// the user named EGL's renderers (kEglRendererFiles or kEglRendererFolders),
// which always stands.
bool ProgramGoesWithoutGL(const char* compositing_disabled, bool render_node_present,
                          bool renderers_chosen);

inline constexpr char kEglRendererFiles[] = "__EGL_VENDOR_LIBRARY_FILENAMES";
inline constexpr char kEglRendererFolders[] = "__EGL_VENDOR_LIBRARY_DIRS";
inline constexpr char kToolkitGL[] = "GDK_GL";

// After ChooseEngineCompositing and before the toolkit starts (it changes the
// environment): where the program goes without GL, EGL is given no folder to
// find renderers in, and the toolkit's GL is turned off (unless the user set
// kToolkitGL) before the toolkit opens the display.
void HideGLFromProgram();
// Once the toolkit has opened the display, while the window thread is still
// the only thread: has EGL list its renderers (none, where they are hidden),
// then takes the variables out again, so that the engine's processes, which
// inherit the environment, draw with GL. Changes nothing HideGLFromProgram did
// not set. No later change to the environment is safe: glibc's getenv reads
// it without a lock, and GLib's worker threads read it.
void SettleProgramGL();
