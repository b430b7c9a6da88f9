// The zoom steps, the host an address is kept under, and the file of zoom
// levels per site: what it holds, what it refuses, and a file that is not ours.
#include "browser/core/ZoomLevels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

namespace {

TEST(ZoomStepsTest, StepThroughTheListAndStayAtItsEnds) {
  const struct {
    int from, direction, to;
  } rows[] = {
      {100, 1, 110},  {110, 1, 120},  {120, 1, 133}, {133, 1, 150}, {200, 1, 300},
      {300, 1, 300},  {100, -1, 90},  {90, -1, 80},  {80, -1, 67},  {50, -1, 30},
      {30, -1, 30},   {125, 1, 133},  {125, -1, 120},  // between steps: the next one that way
      {10, 1, 30},    {400, -1, 300},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.from) + " by " + std::to_string(row.direction));
    EXPECT_EQ(NextZoomStep(row.from, row.direction), row.to);
  }
}

TEST(ZoomStepsTest, TheHostOfAnAddress) {
  const struct {
    const char* address;
    const char* host;
  } rows[] = {
      {"http://example.org/a", "example.org"},
      {"https://Example.ORG:8443/a?b#c", "example.org"},
      {"http://user:pw@127.0.0.1:8080/", "127.0.0.1"},
      {"http://[::1]:8080/", "::1"},
      {"about:blank", ""},
      {"file:///tmp/page.html", ""},
      {"", ""},
      {"not an address", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    EXPECT_EQ(HostOfAddress(row.address), row.host);
  }
}

TEST(ZoomLevelsFileTest, OnlyLinesOfAHostAndAStepOtherThan100AreRead) {
  using Levels = std::map<std::string, int>;
  const struct {
    const char* text;
    std::optional<Levels> levels;
  } rows[] = {
      {"", Levels{}},
      {"example.org 120\n127.0.0.1 50\n", Levels{{"example.org", 120}, {"127.0.0.1", 50}}},
      {"example.org 120", std::nullopt},          // a line without its end
      {"example.org 100\n", std::nullopt},        // 100 is never kept
      {"example.org 125\n", std::nullopt},        // not a step
      {"example.org  120\n", std::nullopt},
      {"example.org 0120\n", std::nullopt},
      {"example.org -50\n", std::nullopt},
      {" 120\n", std::nullopt},
      {"exa mple.org 120\n", std::nullopt},
      {"[Zoom]\nexample.org=120\n", std::nullopt},  // another program's settings
      {"\x89PNG\r\n\x1a\n", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseZoomLevels(row.text), row.levels);
  }
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ZoomLevelsFileTest, EachChangeIsWrittenAndReadBackByTheNextRun) {
  TempFolder dir("zoom");
  const std::filesystem::path file = dir.Path() / "webdata" / "zoom-levels";
  {
    ZoomLevels levels(file);
    EXPECT_EQ(levels.PercentFor("example.org"), 100);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a change";
    levels.Set("example.org", 150);
    levels.Set("127.0.0.1", 80);
    levels.Set("other.example", 100);  // 100 is not kept
    EXPECT_EQ(ReadText(file), "127.0.0.1 80\nexample.org 150\n");
  }
  ZoomLevels next_run(file);
  EXPECT_EQ(next_run.PercentFor("example.org"), 150);
  EXPECT_EQ(next_run.PercentFor("127.0.0.1"), 80);
  EXPECT_EQ(next_run.PercentFor("other.example"), 100);
  EXPECT_EQ(next_run.TakeReadProblem(), "");
  next_run.Set("example.org", 100);
  EXPECT_EQ(ReadText(file), "127.0.0.1 80\n");
}

TEST(ZoomLevelsFileTest, AFileThatIsNotOursIsIgnoredOnceSaidAndReplacedAtTheNextChange) {
  TempFolder dir("zoom");
  const std::filesystem::path file = dir.Path() / "zoom-levels";
  for (const char* foreign : {"example.org 120\ngarbage", "\xff\xfe\x00\x01"}) {
    SCOPED_TRACE(foreign);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << foreign;
    ZoomLevels levels(file);
    EXPECT_EQ(levels.PercentFor("example.org"), 100);
    const std::string problem = levels.TakeReadProblem();
    EXPECT_NE(problem.find("zoom-levels"), std::string::npos) << problem;
    EXPECT_EQ(levels.TakeReadProblem(), "") << "said once";
    levels.Set("example.org", 67);
    EXPECT_EQ(ReadText(file), "example.org 67\n");
  }
  // A folder in the file's place is read as no levels, and a change says why
  // it could not be kept.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  ZoomLevels levels(file);
  EXPECT_EQ(levels.PercentFor("example.org"), 100);
  EXPECT_NE(levels.TakeReadProblem(), "");
  EXPECT_THROW(levels.Set("example.org", 120), std::exception);
}

}  // namespace
