/*
 * Keeps a zoom percentage for each host in a map that is filled from a line file at first use and
 * written back whole on a change. PercentFor and Set both go through Load first, and Keep stamps
 * each level with a rising number. Set sorts by that stamp to give the file its order, then
 * removes from the map what the file had no room for.
 */
#include "browser/core/ZoomLevels.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "browser/core/AddressOffers.h"
#include "platform/errors.h"

namespace {
constexpr int kSteps[] = {30, 50, 67, 80, 90, 100, 110, 120, 133, 150, 170, 200, 300};
constexpr char kRunOnly[] = "Zoom levels are kept for this run only: ";

bool IsStep(int percent) {
  return std::find(std::begin(kSteps), std::end(kSteps), percent) != std::end(kSteps);
}

bool IsHostText(const std::string& host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']' || c == '_';
  });
}

}  // namespace

std::optional<std::pair<std::string, int>> ParseZoomLine(std::string_view line) {
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string host(line.substr(0, space));
  const std::string_view digits = line.substr(space + 1);
  // Three digits at most keep the conversion below from overflowing. A second space fails the
  // digit test, so "a.org 1 50" is no level.
  if (!IsHostText(host) || digits.empty() || digits.size() > 3 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return std::nullopt;
  }
  const int percent = std::stoi(std::string(digits));
  if (!IsStep(percent) || percent == 100) return std::nullopt;
  return std::make_pair(host, percent);
}

std::string ZoomLevelsPlaceNote(const std::filesystem::path& file) {
  const std::string problem = NotAFileProblem(file);
  return problem.empty() ? "" : kRunOnly + problem;
}

// From 105, up gives 110 and down gives 100. Beyond the ends the percent stays as it is: 400 going
// up remains 400 rather than falling to 300.
int NextZoomStep(int percent, int direction) {
  if (direction > 0) {
    for (int step : kSteps) {
      if (step > percent) return step;
    }
    return std::max(percent, kSteps[std::size(kSteps) - 1]);
  }
  for (auto step = std::rbegin(kSteps); step != std::rend(kSteps); ++step) {
    if (*step < percent) return *step;
  }
  return std::min(percent, kSteps[0]);
}

std::string HostOfAddress(const std::string& address) {
  std::string host(AddressHost(address));
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);  // an IPv6 host, as the file keeps it
  }
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return IsHostText(host) ? host : "";
}

void ZoomLevels::Load() {
  if (levels_) return;
  // The map must exist before the read, because Keep writes into it from the callback. It also
  // marks the file as read, so later calls do not read it again.
  levels_.emplace();
  const std::string unread = file_.Read([this](std::string_view line) {
    const auto level = ParseZoomLine(line);
    if (level) Keep(level->first, level->second);
    return level.has_value();
  });
  if (!unread.empty()) read_problem_ = file_.NotAFile() ? kRunOnly + unread : unread;
}

// A host met twice takes the later percent and the later place in the order.
void ZoomLevels::Keep(const std::string& host, int percent) {
  (*levels_)[host] = Level{percent, ++last_set_at_};
}

int ZoomLevels::PercentFor(const std::string& host) {
  Load();
  const auto found = levels_->find(host);
  return found != levels_->end() ? found->second.percent : 100;
}

void ZoomLevels::Set(const std::string& host, int percent) {
  Load();
  if (host.empty()) return;
  if (percent == 100) {
    // Forgetting a host that was not kept changes nothing, so the file is not written.
    if (levels_->erase(host) == 0) return;
  } else {
    Keep(host, percent);
  }
  // Oldest first: the file's order.
  std::vector<const std::pair<const std::string, Level>*> by_age;
  by_age.reserve(levels_->size());
  for (const auto& entry : *levels_) by_age.push_back(&entry);
  std::sort(by_age.begin(), by_age.end(),
            [](const auto* a, const auto* b) { return a->second.set_at < b->second.set_at; });
  std::vector<std::string> lines;
  lines.reserve(by_age.size());
  for (const auto* entry : by_age) {
    lines.push_back(entry->first + " " + std::to_string(entry->second.percent));
  }
  size_t dropped = 0;
  try {
    dropped = file_.Write(lines);
  } catch (const std::exception& error) {
    throw platform::Exception(std::string("The zoom level could not be kept: ") + error.what());
  }
  // The oldest sites the file had no room for are forgotten by this run too.
  std::vector<std::string> forgotten;
  // The names are copied first, because by_age points into the map entries that the erasing
  // destroys.
  for (size_t oldest = 0; oldest < dropped; ++oldest) forgotten.push_back(by_age[oldest]->first);
  for (const std::string& name : forgotten) levels_->erase(name);
}

std::string ZoomLevels::TakeReadProblem() { return std::exchange(read_problem_, std::string()); }
