#include "browser/core/ZoomLevels.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <system_error>

#include "browser/core/AddressOffers.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/userfolders.h"

namespace {
constexpr int kSteps[] = {30, 50, 67, 80, 90, 100, 110, 120, 133, 150, 170, 200, 300};
// A larger file is not ours: a line per site is a few dozen bytes.
constexpr uintmax_t kLargestFile = 1 << 20;

bool IsStep(int percent) {
  return std::find(std::begin(kSteps), std::end(kSteps), percent) != std::end(kSteps);
}

bool IsHostText(const std::string& host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']' || c == '_';
  });
}

}  // namespace

std::optional<std::map<std::string, int>> ParseZoomLevels(const std::string& text) {
  std::map<std::string, int> levels;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) return std::nullopt;  // every line ends
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const size_t space = line.find(' ');
    if (space == std::string::npos) return std::nullopt;
    const std::string host = line.substr(0, space);
    const std::string digits = line.substr(space + 1);
    if (!IsHostText(host) || digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](unsigned char c) { return std::isdigit(c); })) {
      return std::nullopt;
    }
    const int percent = std::stoi(digits);
    if (!IsStep(percent) || percent == 100) return std::nullopt;
    levels[host] = percent;
  }
  return levels;
}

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
  levels_.emplace();
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  try {
    if (!std::filesystem::is_regular_file(file_) ||
        std::filesystem::file_size(file_) > kLargestFile) {
      throw platform::Exception("not a file of zoom levels");
    }
    gchar* contents = nullptr;
    gsize size = 0;
    GError* read_error = nullptr;
    if (!g_file_get_contents(file_.c_str(), &contents, &size, &read_error)) {
      const std::string reason = platform::Utf8ToAnsi(read_error->message);
      g_error_free(read_error);
      throw platform::Exception(reason);
    }
    const std::string text(contents, size);
    g_free(contents);
    std::optional<std::map<std::string, int>> levels = ParseZoomLevels(text);
    if (!levels) throw platform::Exception("not a file of zoom levels");
    levels_ = std::move(*levels);
  } catch (...) {
    read_problem_ = "The zoom levels in " + platform::Utf8ToAnsi(file_.string()) +
                    " were not read (" + platform::MessageOf(std::current_exception()) +
                    "); every site starts at 100 %";
  }
}

int ZoomLevels::PercentFor(const std::string& host) {
  Load();
  const auto found = levels_->find(host);
  return found != levels_->end() ? found->second : 100;
}

void ZoomLevels::Set(const std::string& host, int percent) {
  Load();
  if (host.empty()) return;
  if (percent == 100) {
    if (levels_->erase(host) == 0) return;
  } else {
    (*levels_)[host] = percent;
  }
  std::string text;
  for (const auto& [name, level] : *levels_) text += name + " " + std::to_string(level) + "\n";
  platform::MakePrivateFolder(file_.parent_path());
  // A new file in place of the old one, whole or not at all.
  GError* error = nullptr;
  if (!g_file_set_contents_full(file_.c_str(), text.data(), static_cast<gssize>(text.size()),
                                G_FILE_SET_CONTENTS_CONSISTENT, 0644, &error)) {
    const std::string reason = platform::Utf8ToAnsi(error->message);
    g_error_free(error);
    throw platform::Exception("The zoom level could not be kept: " + reason);
  }
}

std::string ZoomLevels::TakeReadProblem() { return std::exchange(read_problem_, std::string()); }
