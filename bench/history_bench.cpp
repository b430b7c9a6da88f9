// Times saving and loading a large history the way the program does at close
// and at start, in a temporary installation folder.
//   bench_history [entries] [runs]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/core/StateFiles.h"
#include "platform/winpath.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Addresses of about 50 bytes, all different, as a long browsing history holds.
std::vector<std::string> MakeHistory(int entries) {
  std::vector<std::string> history;
  history.reserve(static_cast<size_t>(entries));
  for (int n = 0; n < entries; ++n) {
    std::string address = "http://127.0.0.1/page/" + std::to_string(n) + "?q=";
    while (address.size() < 50) address += static_cast<char>('a' + (n + address.size()) % 26);
    history.push_back(std::move(address));
  }
  return history;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Run(int entries, int runs) {
  const std::vector<std::string> history = MakeHistory(entries);
  std::vector<std::string> expected = history;
  expected.emplace_back();  // the current entry the terminator opens

  // The installation folder ships the file in this spelling; the save at close
  // names it "History.cfg" and must replace it.
  ResetHistoryFile();
  std::vector<double> saves;
  std::vector<double> loads;
  for (int run = 0; run < runs; ++run) {
    Clock::time_point start = Clock::now();
    WriteHistory(history);
    saves.push_back(MillisecondsSince(start));

    std::vector<std::string> loaded{""};
    start = Clock::now();
    ReadHistory(loaded);
    loads.push_back(MillisecondsSince(start));
    if (loaded != expected) {
      std::fprintf(stderr, "run %d: the loaded history differs from the saved one\n", run + 1);
      return 1;
    }
  }

  const double megabytes =
      static_cast<double>(fs::file_size(platform::ResolveFileName(kHistoryFile))) / 1e6;
  std::printf("history %d entries (%.1f MB): load %.1f ms, save %.1f ms (median of %d)\n", entries,
              megabytes, Median(loads), Median(saves), runs);
  std::printf("history %d entries (%.1f MB): load %.1f ms, save %.1f ms (best of %d)\n", entries,
              megabytes, *std::min_element(loads.begin(), loads.end()),
              *std::min_element(saves.begin(), saves.end()), runs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  if (entries < 0 || runs < 1) {
    std::fprintf(stderr, "usage: %s [entries] [runs]\n", argv[0]);
    return 2;
  }

  int result = 1;
  try {
    const TempFolder folder("bench");
    std::filesystem::create_directory(folder.Path() / "config");
    result = Run(entries, runs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  return result;
}
