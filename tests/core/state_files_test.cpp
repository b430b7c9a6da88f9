/*
 * Checks the bytes that the settings, template, history and page count functions leave in config/,
 * and the values they read back from it. Tests put raw bytes on disk with the fixture's WriteFile,
 * call a reader or writer, then compare the result with literal bytes, lists or an error code: 2
 * where the file is missing, 100 where it ends too early. The files are not independent: the
 * settings writers copy the template file in behind three leading settings bytes, so their tests
 * set up both. ConfigFolder snapshots of the whole folder show that a replaced file left no second
 * spelling or temporary beside it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "browser/core/StateFiles.h"
#include "platform/errors.h"
#include "platform/folderlock.h"
#include "platform/winpath.h"
#include "state_files_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace state_files_test;

// ---- settings ----

TEST_F(StateFilesTest, ReadSettingsTakesTheFirstThreeBytes) {
  // Byte 0 is the menu state, byte 1 the level as one character, byte 2 the show-browser letter;
  // the template text behind them is ignored by this reader.
  WriteFile(kSettingsOnDisk, BytesOf("17nTEMPLATE"));
  const SettingsBytes settings = ReadSettings();
  EXPECT_EQ(settings.menu_state, '1');
  EXPECT_EQ(settings.level_digit, '7');
  EXPECT_EQ(settings.show_browser, 'n');
  EXPECT_EQ(LevelFromDigit(settings.level_digit), 7);

  // Three bytes with no template are enough, and the level is passed on unchecked: it is
  // LevelFromDigit, not ReadSettings, that rejects the 'x'.
  WriteFile(kSettingsOnDisk, BytesOf("0x1"));
  EXPECT_EQ(ReadSettings().level_digit, 'x');
}

TEST_F(StateFilesTest, ReadSettingsFailsOnShortOrMissingFiles) {
  ExpectInOutError([] { ReadSettings(); }, 2);
  // The missing file above gives 2; a file that exists but holds zero bytes or one gives 100.
  for (const Bytes& contents : {Bytes{}, BytesOf("1")}) {
    SCOPED_TRACE(contents.size());
    WriteFile(kSettingsOnDisk, contents);
    ExpectInOutError([] { ReadSettings(); }, 100);
  }
}

TEST(LevelTest, DigitsAreTheOnlyLevels) {
  for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(LevelFromDigit(c), c - '0');
  const struct {
    char c;
    const char* message;
  } cases[] = {
      {'x', "'x' is not a valid integer value"},
      {' ', "' ' is not a valid integer value"},
      {'-', "'-' is not a valid integer value"},
      {'/', "'/' is not a valid integer value"},  // the neighbours of '0' and '9'
      {':', "':' is not a valid integer value"},
      {'\xB2', "'\xB2' is not a valid integer value"},  // superscript two
  };
  // The raw character is quoted in the message, even '\xB2', so the expected texts hold that same
  // single byte and no UTF-8 form of it.
  for (const auto& c : cases) {
    try {
      LevelFromDigit(c.c);
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const platform::EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The settings file has room for one level character, so larger numbers do not survive a round
// trip: 42 is stored as '4' and reads back as 4, while -3 is stored as '-', which LevelFromDigit
// refuses.
TEST(LevelTest, LevelDigitIsTheFirstCharacterOfTheNumber) {
  const struct {
    int32_t level;
    char digit;
  } cases[] = {{0, '0'}, {7, '7'}, {9, '9'}, {10, '1'}, {42, '4'}, {-3, '-'}, {INT32_MAX, '2'}};
  for (const auto& c : cases) EXPECT_EQ(LevelDigit(c.level), c.digit) << c.level;
}

TEST_F(StateFilesTest, ReadTemplateCopiesEveryByteValue) {
  // Every value, repeated past 64 KiB so 26, 255 and the rest also come after
  // the first block read.
  Bytes contents = AllByteValues();
  while (contents.size() < 70000) contents = contents + AllByteValues();
  // The loop above stops at 70144 bytes, 274 copies of the 256 values.
  WriteFile(kTemplateOnDisk, contents);
  EXPECT_EQ(ReadTemplate(), contents);

  // Held in a signed char, 0xFF equals -1, the usual EOF, so a reader that tested for the end that
  // way would return nothing here.
  WriteFile(kTemplateOnDisk, {0xFF});
  EXPECT_EQ(ReadTemplate(), Bytes{0xFF});
}

TEST_F(StateFilesTest, ReadTemplateFailsWhenEmptyOrMissing) {
  ExpectInOutError([] { ReadTemplate(); }, 2);
  // An empty template is an error like a settings file cut short, not an empty result.
  WriteFile(kTemplateOnDisk, {});
  ExpectInOutError([] { ReadTemplate(); }, 100);
}

TEST_F(StateFilesTest, RewriteSettingsKeepsByteZeroAndPutsTheTemplateBehind) {
  WriteFile(kSettingsOnDisk, BytesOf("13yOLD TEMPLATE, LONGER THAN THE NEW ONE"));
  WriteFile(kTemplateOnDisk, AllByteValues());

  RewriteSettings(5, 'n');
  EXPECT_EQ(ReadFile(kSettingsOnDisk), BytesOf("15n") + AllByteValues());

  // Byte 0 comes from the file as it is now, whatever it holds.
  WriteFile(kSettingsOnDisk, BytesOf("x"));
  WriteFile(kTemplateOnDisk, BytesOf("T"));
  // One byte of old settings is enough here, although ReadSettings would fail on it with 100.
  // Level 12 is stored as its first digit, giving x, 1, y and then the template T.
  RewriteSettings(12, 'y');
  EXPECT_EQ(ReadFile(kSettingsOnDisk), BytesOf("x1yT"));

  // The existing file was replaced, not joined by one in the program's spelling.
  EXPECT_EQ(ConfigFolder().size(), 2u);
}

TEST_F(StateFilesTest, ToggleMenuStateFlipsKnownStatesAndAppendsOtherwise) {
  const Bytes old_file = BytesOf("?2yOLD");
  const Bytes template_bytes = BytesOf("TPL") + AllByteValues();
  const struct {
    char old_state;
    Bytes expected;
  } cases[] = {
      {'0', BytesOf("17n") + template_bytes},
      {'1', BytesOf("07n") + template_bytes},
      // Unknown: the three bytes and the old template stay, another copy follows.
      {'x', BytesOf("x2yOLD") + template_bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old_state);
    Bytes before = old_file;
    // Replaces the '?' placeholder, so the rows differ in byte 0 alone. For '0' and '1' the new
    // level 7 and 'n' are written too; for 'x' both are ignored and "2y" stays.
    before[0] = static_cast<uint8_t>(c.old_state);
    WriteFile(kSettingsOnDisk, before);
    WriteFile(kTemplateOnDisk, template_bytes);

    std::vector<char> calls;
    Bytes file_during_call;
    // The callback reads the settings file while the toggle is still running. Finding the old
    // bytes there proves that it is called before the write, and the value it gets is the old
    // state, not the flipped one.
    const char returned = ToggleSettingsMenuState(7, 'n', [&](char old_state) {
      calls.push_back(old_state);
      file_during_call = ReadFile(kSettingsOnDisk);
    });

    EXPECT_EQ(returned, c.old_state);
    EXPECT_EQ(calls, std::vector<char>{c.old_state});
    EXPECT_EQ(file_during_call, before);
    EXPECT_EQ(ReadFile(kSettingsOnDisk), c.expected);
    EXPECT_EQ(ConfigFolder().size(), 2u);
  }
}

TEST_F(StateFilesTest, SettingsWritersLeaveTheFileWholeOnFailure) {
  const Bytes settings = BytesOf("03yTEMPLATE");
  const auto rewrite = [] { RewriteSettings(5, 'n'); };
  int before_write_calls = 0;
  // The counter is captured by reference, so the copies kept in the std::function fields still
  // count in this one variable.
  const auto toggle = [&] { ToggleSettingsMenuState(5, 'n', [&](char) { ++before_write_calls; }); };
  const struct {
    const char* name;
    std::function<void()> action;
    bool has_template;
    Bytes template_bytes;
    Bytes settings;
    int code;
    int before_write_calls;
  } cases[] = {
      // A missing template once cut the settings file down to its three bytes.
      {"rewrite, template missing", rewrite, false, {}, settings, 2, 0},
      {"rewrite, template empty", rewrite, true, {}, settings, 100, 0},
      {"rewrite, settings empty", rewrite, true, BytesOf("T"), {}, 100, 0},
      // The toggle announces nothing it then cannot do: the template is read
      // before its first message.
      {"toggle, template missing", toggle, false, {}, settings, 2, 0},
      {"toggle unknown state, template missing", toggle, false, {}, BytesOf("x3y"), 2, 0},
      {"toggle, template empty", toggle, true, {}, settings, 100, 0},
      {"toggle, settings empty", toggle, true, BytesOf("T"), {}, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before may have left a template behind; removing one that does not exist is no
    // error.
    fs::remove(kTemplateOnDisk);
    if (c.has_template) WriteFile(kTemplateOnDisk, c.template_bytes);
    WriteFile(kSettingsOnDisk, c.settings);
    const auto before = ConfigFolder();
    before_write_calls = 0;

    ExpectInOutError(c.action, c.code);
    EXPECT_EQ(ConfigFolder(), before);
    EXPECT_EQ(before_write_calls, c.before_write_calls);
  }

  // With a template but no settings file both writers fail with 2, and the folder still holds the
  // template alone: neither creates the settings file.
  fs::remove(kSettingsOnDisk);
  WriteFile(kTemplateOnDisk, BytesOf("T"));
  ExpectInOutError(rewrite, 2);
  ExpectInOutError(toggle, 2);
  EXPECT_EQ(ConfigFolder().size(), 1u);
}

// ---- history ----
// In the texts below "\344" is the separator (228, "ä"), "\366" the terminator
// (246, "ö") and "\032" the end-of-text byte 26.

Bytes Repeated(size_t count, char c) { return Bytes(count, static_cast<uint8_t>(c)); }

// A separator opens a new entry, the terminator opens an empty one and stops, and byte 26 stops
// without opening any. So "A\344B\366" read into {""} fills the first entry with A, opens a second
// for B, and ends with an empty third.
TEST_F(StateFilesTest, ReadHistorySplitsEntriesAndStopsAtTheEnd) {
  const struct {
    const char* name;
    Bytes file;
    // Reading continues the last entry already in the list instead of starting a new one: {"old",
    // "A"} followed by B, separator, C, terminator becomes "old", "AB", "C", "". Most rows
    // therefore start from one empty entry.
    History initial;
    History expected;
  } cases[] = {
      {"two entries", BytesOf("A\344B\366"), {""}, {"A", "B", ""}},
      {"terminator only", {246}, {""}, {"", ""}},
      {"empty file", {}, {""}, {""}},
      {"empty entries", {228, 228, 246}, {""}, {"", "", "", ""}},
      {"nothing after the terminator", BytesOf("A\366B\344C\032"), {""}, {"A", ""}},
      {"no terminator", BytesOf("A\344B"), {""}, {"A", "B"}},
      {"no terminator after a separator", BytesOf("A\344"), {""}, {"A", ""}},
      {"end of text inside", BytesOf("A\032B\366"), {""}, {"A"}},
      {"end of text first", BytesOf("\032A\366"), {""}, {""}},
      {"line breaks are entry bytes", BytesOf("A\r\n\344\nB\r\366"), {""}, {"A\r\n", "\nB\r", ""}},
      {"other bytes unchanged",
       BytesOf(std::string("\0\xFF\xC4\xD6%C3%A4\xE5\xF7", 10) + "\366"),
       {""},
       {std::string("\0\xFF\xC4\xD6%C3%A4\xE5\xF7", 10), ""}},
      {"appends to what the list holds",
       BytesOf("B\344C\366"),
       {"old", "A"},
       {"old", "AB", "C", ""}},
      // Markers on both sides of the 64 KiB reading block.
      {"terminator ends the first block",
       Repeated(65535, 'a') + Bytes{246} + BytesOf("B\344"),
       {""},
       {std::string(65535, 'a'), ""}},
      {"end of text opens the second block",
       Repeated(65536, 'a') + BytesOf("\032B\366"),
       {""},
       {std::string(65536, 'a')}},
      {"entry across blocks",
       Repeated(65530, 'a') + Bytes{228} + Repeated(70000, 'b') + Bytes{246},
       {""},
       {std::string(65530, 'a'), std::string(70000, 'b'), ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(kHistoryOnDisk, c.file);
    History history = c.initial;
    ReadHistory(history);
    EXPECT_EQ(history, c.expected);
  }
}

TEST_F(StateFilesTest, ReadHistoryWithoutAFileLeavesTheListAlone) {
  History history{"kept", ""};
  // The failure must come before the list is touched, so not even an empty entry is added.
  ExpectInOutError([&] { ReadHistory(history); }, 2);
  EXPECT_EQ(history, (History{"kept", ""}));
}

// Entries are joined by separators and closed by one terminator. The three marker bytes inside an
// entry become %C3%A4, %C3%B6 and %1A, because raw they would split or end the list on reading. A
// percent sign is not escaped itself, so an entry that already contains "%C3%A4" is written as it
// stands.
TEST(HistoryFileBytesTest, SeparatesEntriesAndEscapesMarkers) {
  const struct {
    const char* name;
    History history;
    Bytes expected;
  } cases[] = {
      {"entries", {"A", "B", "", "C"}, BytesOf("A\344B\344\344C\366")},
      {"current entry only", {""}, {246}},
      {"ordinary bytes unchanged",
       {std::string("a%C3%A4%1A\r\n\0\xFF\xC4\xD6", 16)},
       BytesOf(std::string("a%C3%A4%1A\r\n\0\xFF\xC4\xD6\366", 17))},
      {"markers escaped",
       {"A\344B", "C\366", "\032", "%\344\344"},
       BytesOf("A%C3%A4B\344C%C3%B6\344%1A\344%%C3%A4%C3%A4\366")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HistoryFileBytes(c.history), c.expected);
  }
}

TEST_F(StateFilesTest, WrittenHistoryReadsBack) {
  WriteFile(kHistoryOnDisk, {246});
  WriteHistory({"A", "B", "", "C"});
  History history{""};
  ReadHistory(history);
  // Four entries written come back as five, since the terminator opens an empty one.
  EXPECT_EQ(history, (History{"A", "B", "", "C", ""}));

  // Markers inside an entry come back in their escaped form, the list intact.
  WriteHistory({"http://x/?q=\344", "http://x/\366\032", "http://x/\r\n"});
  // ReadHistory appends, so the list has to be reset before each reading.
  history = {""};
  ReadHistory(history);
  EXPECT_EQ(history, (History{"http://x/?q=%C3%A4", "http://x/%C3%B6%1A", "http://x/\r\n", ""}));

  // A long list crosses many reading blocks.
  History many;
  // Lengths run from 17 to 69 bytes, so entries and separators meet the block borders at shifting
  // offsets; the file comes to roughly 880,000 bytes.
  for (int i = 0; i < 20000; ++i) many.push_back("http://127.0.0.1/" + std::string(i % 53, 'p'));
  WriteHistory(many);
  history = {""};
  ReadHistory(history);
  // Stands for the empty entry that the terminator adds on reading.
  many.emplace_back();
  EXPECT_EQ(history, many);
}

TEST_F(StateFilesTest, HistoryWritersReplaceTheFileWhateverItsCase) {
  WriteFile(kHistoryOnDisk, BytesOf("old\344older\366"));
  WriteHistory({"new"});
  // Comparing the whole folder, names included, would also show a second file created under
  // another spelling.
  EXPECT_EQ(ConfigFolder(), (std::map<std::string, Bytes>{{"history.cfg", BytesOf("new\366")}}));

  ResetHistoryFile();
  EXPECT_EQ(ConfigFolder(), (std::map<std::string, Bytes>{{"history.cfg", {246}}}));
}

TEST_F(StateFilesTest, BothSpellingsOfTheHistoryReachOneFileWhenBothExist) {
  // A run without the file made "History.cfg"; a reinstall brought back
  // "history.cfg". What the close writes, the next start reads.
  WriteFile("config/history.cfg", BytesOf("stale\366"));
  WriteFile("config/History.cfg", BytesOf("kept\366"));
  // The test does not fix which of the two files is written, only that the reader then picks the
  // same one: neither "stale" nor "kept" may appear below.
  WriteHistory({"", "new"});
  std::vector<std::string> history(1);
  ReadHistory(history);
  EXPECT_EQ(history, (std::vector<std::string>{"", "new", ""}));
}

// ---- page count ----

TEST_F(StateFilesTest, ReadPageCountTakesTheFirstRecord) {
  // The record is four bytes, lowest first and signed: 9, 1, 0, 0 is 9 + 256 = 265, and the four
  // sevens behind it are ignored.
  const struct {
    Bytes file;
    int32_t count;
  } cases[] = {
      {{5, 0, 0, 0}, 5},
      {{0x04, 0x03, 0x02, 0x01}, 0x01020304},
      {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {{9, 1, 0, 0, 7, 7, 7, 7}, 265},
  };
  for (const auto& c : cases) {
    WriteFile(kPageCountOnDisk, c.file);
    EXPECT_EQ(ReadPageCount(), c.count);
  }
}

TEST_F(StateFilesTest, ReadPageCountFailsOnShortOrMissingFiles) {
  ExpectInOutError([] { ReadPageCount(); }, 2);
  // Three bytes are one short of a record and fail like an empty file, rather than being filled up
  // with zeros.
  for (const Bytes& contents : {Bytes{}, Bytes{5, 0, 0}}) {
    SCOPED_TRACE(contents.size());
    WriteFile(kPageCountOnDisk, contents);
    ExpectInOutError([] { ReadPageCount(); }, 100);
  }
}

TEST_F(StateFilesTest, WritePageCountStoresOneLittleEndianRecord) {
  // Eight bytes beforehand, so that a write over the start of the old file would leave its tail
  // and fail the comparison with four bytes.
  WriteFile(kPageCountOnDisk, {1, 2, 3, 4, 5, 6, 7, 8});
  WritePageCount(7);
  EXPECT_EQ(ReadFile(kPageCountOnDisk), (Bytes{7, 0, 0, 0}));
  WritePageCount(-2);
  EXPECT_EQ(ReadFile(kPageCountOnDisk), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
  WritePageCount(0x01020304);
  EXPECT_EQ(ReadPageCount(), 0x01020304);
  EXPECT_EQ(ConfigFolder().size(), 1u);

  fs::remove(kPageCountOnDisk);
  // Unlike the settings writers, this one creates its file when there is none. INT32_MIN is
  // 0x80000000, so its only set bit lands in the last byte.
  WritePageCount(INT32_MIN);
  EXPECT_EQ(ReadFile(kPageCountOnDisk), (Bytes{0, 0, 0, 0x80}));
}

// ---- failing writes ----

}  // namespace
