// The page zoom kept per site: the steps Ctrl+plus and Ctrl+minus go
// through, and a small text file in the engine's data folder ("webdata")
// with a line "<host> <percent>" for each site whose zoom is not 100 %.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "browser/core/LineFile.h"

// 30, 50, 67, 80, 90, 100, 110, 120, 133, 150, 170, 200 and 300 %.
// The step after `percent` in `direction` (+1 larger, -1 smaller), staying at
// the ends; a percent between steps goes to the next step that way.
int NextZoomStep(int percent, int direction);

// The host of an address ("example.org" of "http://example.org:8080/a"),
// in lower case; empty for an address without one (about:blank, a file).
std::string HostOfAddress(const std::string& address);

// The file's name in the engine's data folder.
inline constexpr char kZoomLevelsFileName[] = "zoom-levels";

// The level one line of the file keeps: "<host> <percent>", the percent a
// step other than 100; nothing for any other line.
std::optional<std::pair<std::string, int>> ParseZoomLine(std::string_view line);

// What the start says, once per run, of a folder (or anything else but a
// file) in the place of the file: "Zoom levels are kept for this run only:
// <why>"; empty when the file can be kept there.
std::string ZoomLevelsPlaceNote(const std::filesystem::path& file);

// The file is a line file (LineFile.h): lines it does not understand are
// skipped, and the file is set aside before it is written over. Its lines
// stand in the order their levels were last set, the newest last, so the
// oldest sites are the ones dropped to keep it within its limit; a file whose
// lines are in another order (sorted, as earlier runs wrote it) is read as
// well, its order taken for theirs.
class ZoomLevels {
 public:
  explicit ZoomLevels(std::filesystem::path file) : file_(std::move(file)) {}

  // The host's zoom in percent; 100 for a host not kept. The file is read at
  // the first question; TakeReadProblem then says what was left unread.
  int PercentFor(const std::string& host);
  // Keeps the host's zoom (100 forgets it) and writes the file at once. A
  // failed write raises, the level stays for this run; with something other
  // than a file in the file's place nothing is written, and the levels last
  // for this run.
  void Set(const std::string& host, int percent);
  // What the read of the file left out and why, once, then empty.
  std::string TakeReadProblem();

 private:
  struct Level {
    int percent;
    uint64_t set_at;  // later settings count higher
  };
  void Load();
  void Keep(const std::string& host, int percent);

  LineFile file_;
  std::optional<std::unordered_map<std::string, Level>> levels_;  // read at first use
  uint64_t last_set_at_ = 0;
  std::string read_problem_;
};
