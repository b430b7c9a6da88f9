// The one process-wide record of counters, history, flags and the surf clock.
// Every window reads and writes its fields in place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TBrowserState {
  int32_t InterfaceLevel = 0;     // 0, 1 or 2 are meaningful; settings byte 1
  char ShowBrowserAtStart = 0;    // settings byte 2; "1" shows the browser at start
  int32_t TotalPagesVisited = 0;  // all runs; the page-count file
  int32_t PagesThisRun = 0;
  std::vector<std::string> History;  // visited addresses; may hold empty entries
  bool HistoryCleared = false;
  int32_t SurfHours = 0;
  int32_t SurfMinutes = 0;
  int32_t SurfSeconds = 0;
  std::string SurfTimeText;
  int32_t IdleCount = 0;
  int32_t MessageCount = 0;
  std::string PageTitle;  // title of the page shown, kept by the browser window
};

extern TBrowserState BrowserState;
