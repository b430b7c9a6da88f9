#include "browser/engine/EngineCompositing.h"

#include <stdlib.h>

#include <filesystem>

std::optional<std::string> CompositingModeOverride(const char* user_choice,
                                                   bool render_node_present) {
  if (user_choice != nullptr) return std::nullopt;
  if (render_node_present) return std::nullopt;
  return "1";
}

bool RenderNodePresent() {
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/dev/dri", error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

void ChooseEngineCompositing() {
  const auto value =
      CompositingModeOverride(getenv("WEBKIT_DISABLE_COMPOSITING_MODE"), RenderNodePresent());
  if (value) setenv("WEBKIT_DISABLE_COMPOSITING_MODE", value->c_str(), 1);
}
