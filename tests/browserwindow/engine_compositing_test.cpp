// The engine composites with GL only where a graphics processor draws it; a
// choice in the environment always stands.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "browser/engine/EngineCompositing.h"

namespace {

TEST(EngineCompositingTest, SoftwareOnlyMachinesDrawWithoutCompositing) {
  struct {
    const char* user_choice;
    bool render_node_present;
    std::optional<std::string> expected;
  } const rows[] = {
      {nullptr, false, "1"},          // no graphics processor: software GL is not worth it
      {nullptr, true, std::nullopt},  // a graphics processor: the engine's own choice
      {"0", false, std::nullopt},     // the user asked for compositing
      {"1", true, std::nullopt},      // the user turned it off already
      {"", false, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.user_choice ? row.user_choice : "(unset)") +
                 (row.render_node_present ? " / render node" : " / no render node"));
    EXPECT_EQ(CompositingModeOverride(row.user_choice, row.render_node_present), row.expected);
  }
}

}  // namespace
