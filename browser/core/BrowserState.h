// The session's counters, history, flags and surf clock. The program block
// holds it and lends it to the windows that read or change it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BrowserState {
  int32_t interface_level = 0;      // 0, 1 or 2 are meaningful; settings byte 1
  char show_browser_at_start = 0;   // settings byte 2; "1" shows the browser at start
  int32_t total_pages_visited = 0;  // all runs; the page-count file
  int32_t pages_this_run = 0;
  std::vector<std::string> history;  // visited addresses; may hold empty entries
  bool history_cleared = false;
  int32_t surf_hours = 0;
  int32_t surf_minutes = 0;
  int32_t surf_seconds = 0;
  std::string surf_time_text;
  int32_t idle_count = 0;
  int32_t message_count = 0;
  // Title of the page shown, kept by the browser window: wide, as the engine
  // gives it, since it is only shown and made a file name.
  std::wstring page_title;
};

// Adds one to a counter with the wrap-around of the stored 32-bit format
// (2147483647 + 1 gives -2147483648), defined for every value.
inline void CountOne(int32_t& counter) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
}
