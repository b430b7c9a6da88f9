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

// Whether this machine has a graphics processor's render node.
bool RenderNodePresent();

// Applies CompositingModeOverride to this process's environment (the web
// process inherits it); call before the engine starts.
void ChooseEngineCompositing();
