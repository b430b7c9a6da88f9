// The zoom steps, the host an address is kept under, and the file of zoom
// levels per site: what a line holds, what is read of a file that is not
// wholly ours and what is set aside, the file's limit and its leftover
// temporaries.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "browser/core/LineFile.h"
#include "browser/core/ZoomLevels.h"
#include "support/temp_folder.h"

namespace {

// A move goes to the nearest step strictly beyond the given level in that direction, so a level
// between steps works too: 125 goes up to 133 and down to 120. Past either end the level is pulled
// back into the list: 10 going up gives 30, and 400 going down gives 300.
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

// The host is the key a level is kept under, so spellings of one site must meet in one key:
// letters are lowered, and the user part, port, path and the brackets of an IPv6 address go.
// Addresses without a host give an empty string.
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

// A line is taken in the one form the writer produces: host, a single space, a step in plain
// digits. A second space, a leading zero, a sign or a trailing carriage return makes it a line not
// understood, which matters later because such lines cause the file to be set aside.
TEST(ZoomLevelsFileTest, OnlyLinesOfAHostAndAStepOtherThan100AreLevels) {
  using Level = std::pair<std::string, int>;
  // The colons of "::1" are part of the host; the space alone parts host from level.
  const struct {
    const char* line;
    std::optional<Level> level;
  } rows[] = {
      {"example.org 120", Level{"example.org", 120}},
      {"127.0.0.1 50", Level{"127.0.0.1", 50}},
      {"::1 300", Level{"::1", 300}},
      {"", std::nullopt},
      {"example.org 100", std::nullopt},  // 100 is never kept
      {"example.org 125", std::nullopt},  // not a step
      {"example.org  120", std::nullopt},
      {"example.org 0120", std::nullopt},
      {"example.org -50", std::nullopt},
      {"example.org 120\r", std::nullopt},
      {" 120", std::nullopt},
      {"exa mple.org 120", std::nullopt},
      {"example.org=120", std::nullopt},  // another program's settings
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(ParseZoomLine(row.line), row.level);
  }
}

// Binary mode keeps the bytes as they are, so line ends can be compared exactly. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  // The stream is a temporary, so the text is flushed and the file closed at the end of this
  // statement, before a test lets other code read it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(ZoomLevelsFileTest, EachChangeIsWrittenNewestLastAndReadBackByTheNextRun) {
  TempFolder dir("zoom");
  // The webdata folder does not exist yet: the first change has to create it along with the file.
  const std::filesystem::path file = dir.Path() / "webdata" / "zoom-levels";
  {
    ZoomLevels levels(file);
    EXPECT_EQ(levels.PercentFor("example.org"), 100);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a change";
    levels.Set("example.org", 150);
    levels.Set("127.0.0.1", 80);
    levels.Set("other.example", 100);  // 100 is not kept
    EXPECT_EQ(ReadText(file), "example.org 150\n127.0.0.1 80\n");
    // Setting a host again moves its line to the end instead of changing it in place. The order of
    // lines is thus the order of age, which decides what is dropped when the file is full.
    levels.Set("example.org", 133);  // set again: the newest
    EXPECT_EQ(ReadText(file), "127.0.0.1 80\nexample.org 133\n");
  }
  // A second object on the same path stands for the next start: what it knows can come from the
  // file alone.
  ZoomLevels next_run(file);
  EXPECT_EQ(next_run.PercentFor("example.org"), 133);
  EXPECT_EQ(next_run.PercentFor("127.0.0.1"), 80);
  EXPECT_EQ(next_run.PercentFor("other.example"), 100);
  EXPECT_EQ(next_run.TakeReadProblem(), "");
  // Going back to 100 removes the host's line, since a host without a line is at 100 anyway.
  next_run.Set("example.org", 100);
  EXPECT_EQ(ReadText(file), "127.0.0.1 80\n");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad"));
}

// Whatever stands in the file's place, what can be read is read, the log
// says what was not, and what was not understood is set aside, never written
// over; what is not a file is left as it is.
TEST(ZoomLevelsFileTest, TheZoomFileCases) {
  namespace fs = std::filesystem;
  using Levels = std::map<std::string, int>;
  const auto text = [](std::string bytes) {
    // The bytes are captured by value because the returned function runs long after the argument
    // of text is gone.
    return [bytes](const fs::path& file) { WriteText(file, bytes); };
  };
  // Each row makes something in the file's place and says what is read from it, what the log says,
  // and what stands there after one change. In the PNG row the bytes split at their two line
  // feeds, which gives the two lines reported.
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    Levels levels;              // of a.example and b.example, read; others at 100
    const char* says;           // in the log line, or "" for none
    const char* after;          // the file once new.example is set to 120; null: left as it was
    bool set_aside;             // the file as it was is zoom-levels.bad then
    bool needs_rights = false;  // a row root's rights would defeat
  } rows[] = {
      {"ours",
       text("a.example 120\nb.example 50\n"),
       {{"a.example", 120}, {"b.example", 50}},
       "",
       "a.example 120\nb.example 50\nnew.example 120\n",
       false},
      {"a host set twice: the later line",
       text("a.example 120\nb.example 50\na.example 80\n"),
       {{"a.example", 80}, {"b.example", 50}},
       "",
       "b.example 50\na.example 80\nnew.example 120\n",
       false},
      {"no final line end",
       text("a.example 120\nb.example 50"),
       {{"a.example", 120}, {"b.example", 50}},
       "",
       "a.example 120\nb.example 50\nnew.example 120\n",
       false},
      {"a level that is not a step",
       text("a.example 125\nb.example 50\n"),
       {{"b.example", 50}},
       ": 1 line not understood was skipped; it is set aside as zoom-levels.bad",
       "b.example 50\nnew.example 120\n",
       true},
      {"a line cut short",
       text("a.example 120\nb.exa"),
       {{"a.example", 120}},
       ": 1 line not understood was skipped",
       "a.example 120\nnew.example 120\n",
       true},
      {"another program's file",
       text("\x89PNG\r\n\x1a\n"),
       {},
       ": 2 lines not understood were skipped",
       "new.example 120\n",
       true},
      {"a file that cannot be read",
       [](const fs::path& file) {
         // The text is written first, as the file could not be opened for writing once its rights
         // are gone.
         WriteText(file, "a.example 120\n");
         fs::permissions(file, fs::perms::none);
       },
       {},
       " could not be read (Permission denied); it is set aside as zoom-levels.bad",
       "new.example 120\n",
       true,
       true},
      {"a folder",
       [](const fs::path& file) {
         // The folder gets an entry, so it is not an empty one that a plain remove or rename could
         // replace.
         fs::create_directory(file);
         WriteText(file / "a.example", "120\n");
       },
       {},
       "Zoom levels are kept for this run only: ",
       nullptr,
       false},
      {"a FIFO, which no writer holds open",
       [](const fs::path& file) { mkfifo(file.c_str(), 0600); },
       {},
       "zoom-levels is not a file",
       nullptr,
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Root reads a file whatever its permission bits say, so the row's read error would not occur.
    if (row.needs_rights && geteuid() == 0) {
      std::printf("skipped: %s (root reads every file)\n", row.name);
      continue;
    }
    TempFolder dir("zoom");
    const fs::path file = dir.Path() / "zoom-levels";
    const fs::path set_aside = dir.Path() / "zoom-levels.bad";
    row.make(file);
    // The type is taken without following links or opening anything, to be compared after the
    // change.
    const fs::file_type type = fs::symlink_status(file).type();
    // Read permission is added for a moment so that the test itself can keep a copy of the bytes;
    // it is taken away again below, before the levels are read.
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
    // Only a regular file is read here: opening a FIFO for reading would block until a writer
    // came.
    const std::string before = type == fs::file_type::regular ? ReadText(file) : "";
    if (row.needs_rights) fs::permissions(file, fs::perms::none);

    ZoomLevels levels(file);
    for (const char* host : {"a.example", "b.example", "new.example"}) {
      SCOPED_TRACE(host);
      const auto kept = row.levels.find(host);
      // Hosts the row does not list are expected at 100, which covers both skipped lines and
      // new.example before its change.
      EXPECT_EQ(levels.PercentFor(host), kept != row.levels.end() ? kept->second : 100);
    }
    // Taking the problem also clears it, so the text is kept for the comparisons below and a
    // second take must be empty.
    const std::string problem = levels.TakeReadProblem();
    if (*row.says == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(row.says), std::string::npos) << problem;
      EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
    }
    EXPECT_EQ(levels.TakeReadProblem(), "") << "said once";

    // A place that cannot hold the file is no error for the caller: the change is accepted for
    // this run even in the folder and FIFO rows.
    EXPECT_NO_THROW(levels.Set("new.example", 120));
    EXPECT_EQ(levels.PercentFor("new.example"), 120) << "the run keeps it in any case";
    if (row.after == nullptr) {
      EXPECT_EQ(fs::symlink_status(file).type(), type) << "what stood there is left";
      // With nothing usable in the file's place, the note made without a ZoomLevels object must
      // match the read problem word for word.
      EXPECT_EQ(ZoomLevelsPlaceNote(file), problem) << "the start says the same once";
    } else {
      EXPECT_EQ(ReadText(file), row.after);
      EXPECT_EQ(ZoomLevelsPlaceNote(file), "");
      ZoomLevels next_run(file);
      // The lookup comes before the question about problems, so that the file has been needed once
      // by then.
      next_run.PercentFor("new.example");
      EXPECT_EQ(next_run.TakeReadProblem(), "") << "the file written is read whole";
    }
    EXPECT_EQ(fs::exists(set_aside), row.set_aside);
    if (row.set_aside) {
      std::error_code missing;
      // The set-aside file of the unreadable row still has no rights, so reading is allowed again
      // first. The error code keeps a missing file from throwing and leaves the failure to the
      // comparison below.
      fs::permissions(set_aside, fs::perms::owner_read, fs::perm_options::add, missing);
      EXPECT_EQ(ReadText(set_aside), before) << "set aside as it was";
    }
  }
}

TEST(ZoomLevelsFileTest, AFileThatCannotBeSetAsideIsNotWrittenOver) {
  namespace fs = std::filesystem;
  TempFolder dir("zoom");
  const fs::path file = dir.Path() / "zoom-levels";
  WriteText(file, "a.example 120\nfrom a later version\n");
  // A folder that is not empty cannot be replaced by renaming a file onto it, so setting the old
  // file aside must fail.
  fs::create_directories(dir.Path() / "zoom-levels.bad" / "in the way");
  ZoomLevels levels(file);
  EXPECT_EQ(levels.PercentFor("a.example"), 120);
  try {
    // The second line was not understood, so the file may not be written before it is set aside.
    // As that fails, Set throws, but the level still counts for this run.
    levels.Set("new.example", 50);
    ADD_FAILURE() << "written over";
  } catch (const std::exception& error) {
    // rfind with position 0 finds a match at the very start or none, so this checks how the
    // message begins.
    EXPECT_EQ(std::string(error.what())
                  .rfind("The zoom level could not be kept: " + file.string() +
                             " could not be set aside as ",
                         0),
              0u)
        << error.what();
  }
  EXPECT_EQ(ReadText(file), "a.example 120\nfrom a later version\n");
  EXPECT_EQ(levels.PercentFor("new.example"), 50) << "the run keeps it";
}

// Tens of thousands of sites fill the file: it keeps within its limit by
// dropping the oldest sites, and a larger file is read up to the limit and set
// aside before it is written over.
TEST(ZoomLevelsFileTest, TheFileStaysWithinItsLimitDroppingTheOldestSites) {
  namespace fs = std::filesystem;
  TempFolder dir("zoom");
  const fs::path file = dir.Path() / "zoom-levels";
  const auto site = [](int n) { return "site" + std::to_string(n) + ".example"; };
  const std::string line_of_first = site(0) + " 120\n";
  for (const bool larger : {false, true}) {
    SCOPED_TRACE(larger ? "a larger file" : "a full file");
    std::string text;
    int sites = 0;
    // With the limit at 1048576 bytes, the full file ends at 1048564 after 48167 sites, as another
    // 22-byte line would not fit. The larger one comes to 1049576 bytes, 1000 past the limit.
    while (text.size() + line_of_first.size() <= kLargestLineFile + (larger ? 1000 : 0)) {
      text += site(sites++) + " 120\n";
    }
    WriteText(file, text);
    // Both passes share the folder, so an old .bad file is removed to make the check at the end
    // speak of this pass.
    fs::remove(file.string() + ".bad");
    ZoomLevels levels(file);
    EXPECT_EQ(levels.PercentFor(site(0)), 120);
    // In the larger file the last site lies past the limit, so it is not read and stays at 100.
    EXPECT_EQ(levels.PercentFor(site(sites - 1)), larger ? 100 : 120);
    const std::string problem = levels.TakeReadProblem();
    EXPECT_EQ(
        problem.find("what lies past its first 1048576 bytes was not read") != std::string::npos,
        larger)
        << problem;
    // The new line takes 15 bytes: 1048564 + 15 is 3 over the limit, so the oldest line, 18 bytes
    // for site0.example, has to go.
    levels.Set("new.example", 50);
    const std::string written = ReadText(file);
    EXPECT_LE(written.size(), kLargestLineFile);
    EXPECT_GT(written.size(), kLargestLineFile - 100) << "only as many sites go as need to";
    // The searched text is 16 bytes with the line feed before it, so it must start 16 bytes before
    // the end.
    EXPECT_EQ(written.rfind("\nnew.example 50\n"), written.size() - 16) << "the newest is last";
    EXPECT_NE(written.rfind(site(0) + " 120\n", 0), 0u) << "the oldest went";
    EXPECT_EQ(levels.PercentFor(site(0)), 100) << "and the run forgets it too";
    // Memory and file must agree on the next oldest site too: 120 if its line now comes first,
    // else 100.
    EXPECT_EQ(levels.PercentFor(site(1)), written.find(site(1) + " ") == 0 ? 120 : 100);
    EXPECT_EQ(fs::exists(file.string() + ".bad"), larger);
  }
}

// A leftover is the file's own name, a dot and exactly six letters or digits. The other names each
// miss this by one thing: a length of five or seven, a dash, another file's name, a leading dot,
// or the .bad ending that holds a user's set-aside data.
TEST(ZoomLevelsFileTest, LeftoverTemporariesOfAKilledWriteAreRemovedAndNothingElse) {
  namespace fs = std::filesystem;
  TempFolder dir("zoom");
  for (const char* name : {"zoom-levels", "zoom-levels.A1b2C3", "zoom-levels.zzzzzz",
                           "zoom-levels.bad", "zoom-levels.A1b2C", "zoom-levels.A1b2C3d",
                           "zoom-levels.A1-2C3", "cookies.sqlite.A1b2C3", ".zoom-levels.A1b2C3"}) {
    WriteText(dir.Path() / name, "x");
  }
  // "Folder" has six letters and so fits the pattern, but a folder is not a temporary and stays.
  fs::create_directory(dir.Path() / "zoom-levels.Folder");
  RemoveLeftoverLineFileTemporaries(dir.Path() / "zoom-levels");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    left.insert(entry.path().filename().string());
  }
  EXPECT_EQ(left, (std::set<std::string>{"zoom-levels", "zoom-levels.bad", "zoom-levels.A1b2C",
                                         "zoom-levels.A1b2C3d", "zoom-levels.A1-2C3",
                                         "cookies.sqlite.A1b2C3", ".zoom-levels.A1b2C3",
                                         "zoom-levels.Folder"}));
  RemoveLeftoverLineFileTemporaries(dir.Path() / "missing" / "zoom-levels");  // never raises
}

}  // namespace
