// The page zoom kept per site: the steps Ctrl+plus and Ctrl+minus go
// through, and a small text file in the engine's data folder ("webdata")
// with a line "<host> <percent>" for each site whose zoom is not 100 %.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

// 30, 50, 67, 80, 90, 100, 110, 120, 133, 150, 170, 200 and 300 %.
// The step after `percent` in `direction` (+1 larger, -1 smaller), staying at
// the ends; a percent between steps goes to the next step that way.
int NextZoomStep(int percent, int direction);

// The host of an address ("example.org" of "http://example.org:8080/a"),
// in lower case; empty for an address without one (about:blank, a file).
std::string HostOfAddress(const std::string& address);

// The levels a file's text holds: a line "<host> <percent>" each, every
// line ended by "\n", the percent a step other than 100; nothing for any
// other text.
std::optional<std::map<std::string, int>> ParseZoomLevels(const std::string& text);

class ZoomLevels {
 public:
  explicit ZoomLevels(std::filesystem::path file) : file_(std::move(file)) {}

  // The host's zoom in percent; 100 for a host not kept. The file is read at
  // the first question: a file that is damaged or not ours is ignored (and
  // replaced at the next change), and ReadProblem says why once.
  int PercentFor(const std::string& host);
  // Keeps the host's zoom (100 forgets it) and writes the file at once. A
  // failed write raises, the level stays for this run.
  void Set(const std::string& host, int percent);
  // Why the file was ignored, once, then empty.
  std::string TakeReadProblem();

 private:
  void Load();

  std::filesystem::path file_;
  std::optional<std::map<std::string, int>> levels_;  // read at first use
  std::string read_problem_;
};
