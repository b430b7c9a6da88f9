// Test main for window tests: starts the application object the program runs
// on, with an active event loop, then runs the tests. Listing the tests needs
// no display, so test discovery works anywhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "browser/engine/EngineCompositing.h"
#include "support/window_system.h"

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing |= std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  testing::InitGoogleTest(&argc, argv);
  if (listing) return RUN_ALL_TESTS();

  // ctest hands the test one of several displays ("id:x<number>,slots:1");
  // without that it runs on the display it was given.
  if (const char* given = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAYS")) {
    const char* number = std::strstr(given, "id:x");
    if (number != nullptr) {
      const std::string display = ":" + std::string(number + 4, std::strcspn(number + 4, ","));
      setenv("DISPLAY", display.c_str(), 1);
    }
  }
  // No session bus, and so no accessibility bus started through one: the
  // tests read their own windows' accessible objects in this process, and
  // what a screen reader meets over the bus is read by a test of its own
  // (a program it starts on buses of the test's own).
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  unsetenv("AT_SPI_BUS_ADDRESS");
  // The engine in the tests draws as the program's does.
  ChooseEngineCompositing();
  return RunWithWindowSystem(argc, argv, [] { return RUN_ALL_TESTS(); });
}
