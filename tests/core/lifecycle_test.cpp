// The program's life as its files see it: what creation reads, what the close
// sequence writes, and what happens when a file is missing or broken.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "browser/Program.h"
#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/BookmarksWindow.h"
#include "browser/tools/HistoryWindow.h"
#include "browser/tools/TimeWindow.h"
#include "platform/dialogs.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Takes `a` by value, so the caller's bytes stay as they were and the copy can be extended and
// returned. The tests use it to put three state bytes in front of the template, which is how they
// lay out the whole settings file.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each test prepares its files in `folder_`, starts the program itself, drives it through its
// windows and then reads the files back. Tests with several rows replace `folder_` for each row,
// so nothing a former run wrote reaches the next one.
class LifecycleTest : public ProgramFixture {
 protected:
  // Set in the constructor, ahead of SetUp: a test must write its config files before creation
  // reads them, so it calls StartProgram at the moment it chooses.
  LifecycleTest() { start_in_setup_ = false; }

  void SetUp() override {
    // The base goes first because the lines below already need `folder_`.
    ProgramFixture::SetUp();
    // Answers every question with no and records its text, so a test can also prove that nothing
    // was asked.
    platform::SetQuestionSink([this](const std::string& text) {
      questions_.push_back(text);
      return false;
    });
    // Read once from the first folder and reused after `folder_.emplace()`. Rows that compare a
    // rewritten settings file with it rely on each new install folder carrying the same template.
    template_ = folder_->ReadBytes("config/template.cfg");
  }
  void TearDown() override {
    // The sink's lambda holds `this`, so it has to be taken out before the fixture goes away, or a
    // later question would write into a destroyed object.
    platform::SetQuestionSink(nullptr);
    ProgramFixture::TearDown();
  }

  // Writes the bare path, with no line end or terminator after it. The file name is spelled as the
  // program expects it; a corrected spelling would create a file that has no effect.
  void WriteInstallPath(const std::filesystem::path& path) {
    const std::string text = path.string();
    folder_->WriteBytes("config/intallpath.cfg", Bytes(text.begin(), text.end()));
  }

  // The user's way: Features > History, then "Clear".
  void ClearFromTheHistoryWindow() {
    // A failed ASSERT here leaves only this helper, not the test that called it, so the caller's
    // own checks still run afterwards.
    ASSERT_TRUE(SelectMenuBarItem(windows.main, "Features", "History"));
    ASSERT_TRUE(WaitFor([this] { return windows.history->IsShownOnScreen(); }));
    ClickControl(FindControl<wxButton>(windows.history, "Clear"));
    // Lets the events the click left behind be handled, because callers check right away, without
    // waiting, that the program has ended.
    PumpEvents();
  }

  // Fills in the address and calls the window's Go directly, without key presses. In these tests
  // one call adds one to the page count and appends one history entry.
  void Go(const std::string& address) {
    AddressBox(windows.main)->SetValue(address);
    windows.main->Go();
  }

  // Filled by the question sink; stays empty as long as the program asks nothing.
  std::vector<std::string> questions_;
  // The bytes that follow the three state bytes in a complete settings file.
  Bytes template_;
};

TEST_F(LifecycleTest, CreationReadsPageCountHistoryAndSettings) {
  // The page count is four bytes with the lowest first, so 5, 0, 0, 0 reads as 5.
  folder_->WriteBytes("config/stat.cfg", {5, 0, 0, 0});
  // In the history file 228 separates entries and 246 ends the list. The 'Z' after 246 must be
  // ignored, and reading adds one empty entry at the end: A, B and "".
  folder_->WriteBytes("config/history.cfg", {'A', 228, 'B', 246, 'Z'});
  // The three leading characters are the menu state '0', the interface level '2' and the
  // show-browser flag '1'. The level becomes the number 2, while the flag is kept as the character
  // '1', which is why the two checks below differ in type.
  folder_->WriteBytes("config/Kelvorant.cfg", Concat({'0', '2', '1'}, template_));
  StartProgram();
  EXPECT_EQ(browser_state.total_pages_visited, 5);
  EXPECT_EQ(browser_state.history, (std::vector<std::string>{"A", "B", ""}));
  EXPECT_EQ(browser_state.interface_level, 2);
  EXPECT_EQ(browser_state.show_browser_at_start, '1');
  EXPECT_TRUE(windows.browser->IsShown()) << "settings byte 2 shows the browser window at start";
  EXPECT_NE(windows.main->GetMenuBar(), nullptr);
  EXPECT_TRUE(messages_.empty()) << (messages_.empty() ? "" : messages_[0]);
}

TEST_F(LifecycleTest, ARunWithoutNavigationWritesTheSameFilesBackPlusOneEmptyEntry) {
  // The two 9s lie beyond the four bytes of the count. They must not disturb reading and are gone
  // after the close, which writes four bytes.
  folder_->WriteBytes("config/stat.cfg", {5, 0, 0, 0, 9, 9});
  folder_->WriteBytes("config/history.cfg", {'A', 228, 'B', 246});
  const Bytes settings = Concat({'0', '1', '0'}, template_);
  folder_->WriteBytes("config/Kelvorant.cfg", settings);
  StartProgram();
  windows.main->Close();
  EXPECT_TRUE(ProgramEnded());
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), (Bytes{5, 0, 0, 0}));
  // Reading gave A, B and an empty entry. Joined by 228 and ended by 246 this becomes A 228 B 228
  // 246, so each start and close without navigation lengthens the file by one separator.
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), (Bytes{'A', 228, 'B', 228, 246}));
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings);
}

TEST_F(LifecycleTest, GoCommandsReachTheFilesAtClose) {
  folder_->WriteBytes("config/stat.cfg", {5, 0, 0, 0});
  folder_->WriteBytes("config/history.cfg", {'A', 228, 'B', 246});
  StartProgram();
  Go("C");
  browser_state.interface_level = 2;  // as after F2 presses
  windows.main->Close();
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), (Bytes{6, 0, 0, 0}));
  // In memory the list is A, B, the empty entry from the start, then C. The two 228s in a row are
  // that empty entry between B and C.
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), (Bytes{'A', 228, 'B', 228, 228, 'C', 246}));
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg")[1], '2');

  // The next start reads A, B, an empty entry, C and an empty entry.
  StartProgram();
  EXPECT_EQ(browser_state.history, (std::vector<std::string>{"A", "B", "", "C", ""}));
}

// Creation reads the page count, then the history, then the settings, and stops at the first
// failure. Whatever comes later keeps its initial value: with no page count the history has its
// single empty entry and the level is 0, although both other files are intact.
TEST_F(LifecycleTest, AFailureDuringCreationSkipsTheRestAndStartUpGoesOn) {
  // One broken file per row, the error text it must produce, and the state left behind. The error
  // is matched as the start of the text after "Exception = ", so a file name may follow it.
  struct Row {
    const char* name;
    const char* file;
    std::optional<Bytes> content;  // nullopt: the file is removed
    const char* error;
    int32_t total;
    size_t history_size;
    int32_t level;
    char show_browser;
  } const rows[] = {
      {"no page count", "config/stat.cfg", std::nullopt, "File not found", 0, 1, 0, 0},
      {"short page count", "config/stat.cfg", Bytes{1, 0, 0}, "Read beyond end of file", 0, 1, 0,
       0},
      {"no history", "config/history.cfg", std::nullopt, "File not found", 3, 1, 0, 0},
      {"no settings", "config/Kelvorant.cfg", std::nullopt, "File not found", 3, 3, 0, 0},
      {"short settings", "config/Kelvorant.cfg", Bytes{'0', '2'}, "Read beyond end of file", 3, 3,
       0, 0},
      {"level not a digit", "config/Kelvorant.cfg", Bytes{'1', 'x', '1'},
       "'x' is not a valid integer value", 3, 3, 0, '1'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    folder_.emplace();
    // Good files first, then the row's breakage over one of them, so the row's file is the single
    // cause of the error.
    folder_->WriteBytes("config/stat.cfg", {3, 0, 0, 0});
    folder_->WriteBytes("config/history.cfg", {'A', 228, 'B', 246});
    if (row.content) {
      folder_->WriteBytes(row.file, *row.content);
    } else {
      std::filesystem::remove(folder_->Path() / row.file);
    }
    StartProgram();
    ASSERT_FALSE(ProgramEnded());
    EXPECT_TRUE(windows.main->IsShown()) << "the main window appears all the same";
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find(std::string("\rException = ") + row.error), std::string::npos)
        << messages_[0];
    EXPECT_EQ(browser_state.total_pages_visited, row.total);
    EXPECT_EQ(browser_state.history.size(), row.history_size);
    EXPECT_EQ(browser_state.interface_level, row.level);
    EXPECT_EQ(browser_state.show_browser_at_start, row.show_browser);
    EXPECT_NE(windows.main->GetMenuBar(), nullptr) << "the menu state is not applied";
    EXPECT_EQ(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue(), "")
        << "the log does not exist yet during creation";
    // The run must be over before the next row's `emplace()` replaces the folder it works in.
    EndProgramIfRunning();
  }
}

// A failed start leaves later files unread, and the close must not replace those with the run's
// initial values. With the page count broken, the history was never read, yet afterwards it holds
// the old A and B followed by the run's entries. The settings keep "021" in each row.
TEST_F(LifecycleTest, AFileThatCouldNotBeReadAtStartIsNotOverwrittenAtClose) {
  // The user's state: settings "021", two history entries, a count of 3. One
  // file is broken at start; the run goes to C and ends with File > Exit.
  const Bytes settings = Concat({'0', '2', '1'}, template_);
  const Bytes history = {'A', 228, 'B', 246};
  // The count after the close shows how far creation got: an unreadable count starts from 0 and
  // the one visit makes it 1, while a missing history leaves the 3 already read, which becomes 4.
  struct Row {
    const char* name;
    const char* file;
    std::optional<Bytes> content;  // nullopt: the file is removed
    Bytes page_count_after;
    const char* history_file_after;  // made anew, a history takes the close's spelling
    Bytes history_after;
  } const rows[] = {
      {"no page count",
       "config/stat.cfg",
       std::nullopt,
       {1, 0, 0, 0},
       "config/history.cfg",
       {'A', 228, 'B', 228, 228, 'C', 246}},
      {"empty page count",
       "config/stat.cfg",
       Bytes{},
       {1, 0, 0, 0},
       "config/history.cfg",
       {'A', 228, 'B', 228, 228, 'C', 246}},
      {"short page count",
       "config/stat.cfg",
       Bytes{7, 0},
       {1, 0, 0, 0},
       "config/history.cfg",
       {'A', 228, 'B', 228, 228, 'C', 246}},
      {"no history",
       "config/history.cfg",
       std::nullopt,
       {4, 0, 0, 0},
       "config/History.cfg",
       {228, 'C', 246}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new folder for each row, since the close of the former row has rewritten the files.
    folder_.emplace();
    folder_->WriteBytes("config/stat.cfg", {3, 0, 0, 0});
    folder_->WriteBytes("config/history.cfg", history);
    folder_->WriteBytes("config/Kelvorant.cfg", settings);
    if (row.content) {
      folder_->WriteBytes(row.file, *row.content);
    } else {
      std::filesystem::remove(folder_->Path() / row.file);
    }
    StartProgram();
    ASSERT_EQ(messages_.size(), 1u) << "the report at start stays as it is";
    Go("C");
    ASSERT_TRUE(SelectMenuBarItem(windows.main, "File", "Exit"));
    ASSERT_TRUE(WaitFor([this] { return ProgramEnded(); }));
    // Still one, counted from the start: the report made then is the only message of the run.
    EXPECT_EQ(messages_.size(), 1u) << "the close writes without a word";
    EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings)
        << "the settings the run never read keep the user's level and start flag";
    EXPECT_EQ(folder_->ReadBytes(row.history_file_after), row.history_after);
    EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), row.page_count_after);
  }
}

// The current directory moves during the run, so a close that used relative paths would write into
// the other installation. Both folders are checked: the one started in gets the new entry and
// count, the original keeps its bytes.
TEST_F(LifecycleTest, TheCloseWritesTheFilesOfTheFolderTheProgramStartedIn) {
  // A copy of an installation: its install-path file still names the
  // original, where the bookmarks window's hide takes the current directory.
  TempInstallFolder original;
  WriteInstallPath(original.Path());
  std::filesystem::current_path(folder_->Path());
  // Taken before the start, so that any write into the original during the run shows up as a
  // difference.
  const Bytes original_history = original.ReadBytes("config/history.cfg");
  const Bytes original_count = original.ReadBytes("config/stat.cfg");
  folder_->WriteBytes("config/stat.cfg", {3, 0, 0, 0});
  folder_->WriteBytes("config/history.cfg", {'A', 246});
  StartProgram();
  windows.bookmarks->Show();
  windows.bookmarks->Hide();
  // Without this the test would prove nothing: the directory must really have moved to the
  // original before the close.
  ASSERT_EQ(std::filesystem::current_path(), original.Path());
  Go("C");
  windows.main->Close();
  ASSERT_TRUE(ProgramEnded());
  // A, the empty entry added by reading, then C. The count goes from 3 to 4 by the one visit.
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), (Bytes{'A', 228, 228, 'C', 246}));
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), (Bytes{4, 0, 0, 0}));
  EXPECT_EQ(original.ReadBytes("config/history.cfg"), original_history);
  EXPECT_EQ(original.ReadBytes("config/stat.cfg"), original_count);
}

// The first settings byte decides this: '1' leaves the main window without a menu bar, and its
// client area must then measure exactly 440 by 92.
TEST_F(LifecycleTest, MenuStateOneTakesTheMenuBarOff) {
  folder_->WriteBytes("config/Kelvorant.cfg", Concat({'1', '0', '0'}, template_));
  StartProgram();
  EXPECT_EQ(windows.main->GetMenuBar(), nullptr);
  EXPECT_EQ(windows.main->GetClientSize(), wxSize(440, 92));
}

TEST_F(LifecycleTest, ClearingTheHistoryWithTheBookmarksWindowOpenEmptiesTheInstallationsFile) {
  // With the bookmarks window open the current directory is its folder; the
  // history that is cleared is still the installation's.
  WriteInstallPath(folder_->Path());
  folder_->WriteBytes("config/history.cfg", {'A', 246});
  StartProgram();
  windows.bookmarks->Show();
  // Guards the premise: if showing the bookmarks window left the directory alone, a relative write
  // would reach the right file by chance.
  ASSERT_NE(std::filesystem::current_path(), folder_->Path());
  ClearFromTheHistoryWindow();
  EXPECT_EQ(messages_, std::vector<std::string>{"Please restart the browser!"});
  EXPECT_TRUE(ProgramEnded());
  // A cleared history is the end mark 246 alone, without any separator.
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), Bytes{246});
}

// Clearing ends the program by a shorter way than a normal close. The count is saved, 5 plus one
// visit giving 6, but the visited address must not return to the emptied history, and the level 2
// set in memory must not replace the stored '1'.
TEST_F(LifecycleTest, ClearingTheHistoryWritesOnlyThePageCountAtClose) {
  folder_->WriteBytes("config/stat.cfg", {5, 0, 0, 0});
  const Bytes settings = Concat({'0', '1', '0'}, template_);
  folder_->WriteBytes("config/Kelvorant.cfg", settings);
  StartProgram();
  Go("http://127.0.0.1/a");
  browser_state.interface_level = 2;  // a level change in this run is not saved
  ClearFromTheHistoryWindow();
  EXPECT_EQ(messages_, std::vector<std::string>{"Please restart the browser!"});
  EXPECT_TRUE(ProgramEnded());
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), Bytes{246});
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), (Bytes{6, 0, 0, 0}));
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings);
}

TEST_F(LifecycleTest, HistoryListsOnlyNonEmptyEntries) {
  // The doubled 228 makes an empty entry between A and B, and reading adds another at the end. The
  // list box must skip both and show two lines out of four entries.
  folder_->WriteBytes("config/history.cfg", {'A', 228, 228, 'B', 246});
  StartProgram();
  windows.history->Show();
  ASSERT_EQ(FindControl<wxListBox>(windows.history, "History")->GetCount(), 2u);
  EXPECT_EQ(FindControl<wxListBox>(windows.history, "History")->GetString(0), "A");
  EXPECT_EQ(FindControl<wxListBox>(windows.history, "History")->GetString(1), "B");
}

// A close that fails is reported and abandoned; the next close ends the
// program without writing and says which files keep what they hold, so a
// failure that stays cannot keep the user from ending the program.
TEST_F(LifecycleTest, AFailingCloseKeepsTheWindowOpenAndTheNextCloseEndsWithoutWriting) {
  StartProgram();
  Go("http://127.0.0.1/a");
  const Bytes settings = folder_->ReadBytes("config/Kelvorant.cfg");
  // Removed only after the start, so creation succeeds and the close is the first to miss it.
  std::filesystem::remove(folder_->Path() / "config/template.cfg");

  windows.main->Close();
  EXPECT_FALSE(ProgramEnded()) << "the close is abandoned";
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Exception = File not found"), std::string::npos);
  // Two empty entries from the start come before the address, hence two separators in front. The
  // page count and the history are written before the template is needed, so both are already up
  // to date when the close fails.
  const Bytes history = {228, 228, 'h', 't', 't', 'p', ':', '/', '/', '1', '2',
                         '7', '.', '0', '.', '0', '.', '1', '/', 'a', 246};
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), history);
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings)
      << "a missing template no longer cuts the settings file";

  Go("http://127.0.0.1/b");  // after the failed close; not saved
  windows.main->Close();
  EXPECT_TRUE(ProgramEnded());
  EXPECT_TRUE(questions_.empty()) << "nothing asked";
  // The first report is compared with itself so that the whole list can be checked: exactly one
  // message was added, and it names the three files.
  EXPECT_EQ(messages_,
            (std::vector<std::string>{messages_[0],
                                      "The browser ends without saving. These files keep their "
                                      "old contents: config/stat.cfg, config/history.cfg, "
                                      "config/Kelvorant.cfg"}));
  // Still 1 although a second address was visited after the failed close; had the last close
  // written, this would be 2.
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), history);
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings);
}

// A file in place of the config folder: start and close name it and say it
// is not a folder, the second close ends the program, and the file is left
// as it was.
TEST_F(LifecycleTest, AConfigThatIsAFileIsNamedAndTheSecondCloseEndsTheProgram) {
  // The folder has to be removed with its contents first, since a file cannot take the name of an
  // existing folder.
  const std::filesystem::path config = folder_->Path() / "config";
  std::filesystem::remove_all(config);
  folder_->WriteBytes("config", {'x'});
  const std::string said = "\rException = config is a file, not a folder: " + config.string();
  // Collects names only; what the file itself holds is checked separately at the end. A set makes
  // the comparison independent of the order in which the directory is listed.
  const auto Entries = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_->Path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  };
  const std::set<std::string> entries_before = Entries();

  StartProgram();
  ASSERT_EQ(messages_.size(), 1u);
  // The message must end with this text, so nothing may follow the full path.
  EXPECT_TRUE(messages_[0].ends_with(said)) << messages_[0];
  EXPECT_TRUE(windows.main->IsShown());

  Go("http://127.0.0.1/a");
  windows.main->Close();
  EXPECT_FALSE(ProgramEnded());
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_TRUE(messages_[1].ends_with(said)) << messages_[1];

  windows.main->Close();
  EXPECT_TRUE(ProgramEnded());
  ASSERT_EQ(messages_.size(), 3u);
  // The settings were never read: the close would not have written them.
  EXPECT_EQ(messages_[2],
            "The browser ends without saving. These files keep their old contents: "
            "config/stat.cfg, config/history.cfg");
  EXPECT_EQ(folder_->ReadBytes("config"), Bytes{'x'});
  EXPECT_EQ(Entries(), entries_before) << "nothing was written beside it";
}

// The toggle swaps '0' and '1' in the first byte and leaves any other character alone, as the 'x'
// row shows. Hiding the menu gives one more message than showing it. Level and flag, '2' and '0',
// pass through unchanged.
TEST_F(LifecycleTest, MenuStateToggleRewritesTheSettingsAndEndsTheProgram) {
  struct Row {
    char stored;
    std::vector<std::string> messages;
    Bytes state_after_close;
  } const rows[] = {
      {'0',
       {"The main menu will now hide. Right click on the main window to the menu",
        "Please restart the browser to make the new settings valid!"},
       {'1', '2', '0'}},
      {'1', {"Please restart the browser to make the new settings valid!"}, {'0', '2', '0'}},
      {'x', {"Please restart the browser to make the new settings valid!"}, {'x', '2', '0'}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    folder_.emplace();
    // The cast is needed because a plain char inside the braces would be a narrowing conversion,
    // which does not compile.
    folder_->WriteBytes("config/Kelvorant.cfg",
                        Concat({static_cast<unsigned char>(row.stored), '2', '0'}, template_));
    StartProgram();
    FindMenuItem(windows.main->MainMenu(), {"File", "Change the menu state"})->Click();
    EXPECT_EQ(messages_, row.messages);
    EXPECT_TRUE(ProgramEnded());
    EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), Concat(row.state_after_close, template_))
        << "the close sequence leaves three state bytes and one template copy";
  }
}

TEST_F(LifecycleTest, AMenuStateToggleThatCannotWriteAnnouncesNothing) {
  const Bytes settings = Concat({'0', '2', '0'}, template_);
  folder_->WriteBytes("config/Kelvorant.cfg", settings);
  // The template is missing from the start on, but creation does not complain about it. The single
  // message counted below therefore comes from the toggle.
  std::filesystem::remove(folder_->Path() / "config/template.cfg");
  StartProgram();
  ASSERT_TRUE(SelectMenuBarItem(windows.main, "File", "Change the menu state"));
  ASSERT_EQ(messages_.size(), 1u) << "the error alone, no announcement";
  EXPECT_NE(messages_[0].find("Exception = File not found"), std::string::npos) << messages_[0];
  EXPECT_FALSE(ProgramEnded());
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings);
}

TEST_F(LifecycleTest, TheSurfClockWritesTheTimeWindowOnEachTick) {
  StartProgram();
  wxStaticText* surf_time = FindControl<wxStaticText>(windows.time, "Surf time");
  ASSERT_NE(surf_time, nullptr);
  // Builds a condition for WaitFor. The lambda it returns copies both pointers, so it remains
  // usable after `reads` has returned.
  const auto reads = [surf_time](const char* text) {
    return [surf_time, text] { return surf_time->GetLabel() == text; };
  };
  // A tick a second, written whether the window is shown or not.
  ASSERT_TRUE(WaitFor(reads("0 tim. 0 min. 1 sec."), 1500));
  const auto first = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor(reads("0 tim. 0 min. 2 sec."), 1500));
  // The measured gap can fall short of a full second, because `first` is taken when the wait
  // notices the label and not at the tick itself; 800 ms leaves room for that.
  EXPECT_GE(std::chrono::steady_clock::now() - first, std::chrono::milliseconds(800));
  EXPECT_FALSE(FindControl<wxStaticText>(windows.time, "Time of day")->GetLabel().empty());
}

TEST_F(LifecycleTest, ErrorsAreReportedAndLoggedLineByLine) {
  StartProgram();
  // Raised inside an event handler, the error travels the toolkit's way.
  windows.main->Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        FindMenuItem(windows.main->MainMenu(), {"About", "Raise Exeption!"})->Click();
      },
      wxID_HIGHEST + 7);
  wxCommandEvent click(wxEVT_MENU, wxID_HIGHEST + 7);
  windows.main->GetEventHandler()->SafelyProcessEvent(click);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "An exeption was raised!.\rCheck if all the files are in the rigth place and how the "
            "executable is behaving.\r\r/Varek Quadrel\r\rException = Konstgjord exeption!");
  // An empty text is still reported and logged: the message stops right after "Exception = ",
  // whose 13 characters with the leading carriage return are compared below, and the log gets a
  // blank line.
  ReportError("");
  ReportError("odefinierat fel");
  // Only the capital O sets this apart from the call before, so the comparison is case-sensitive.
  // This exact text shows "No webpage to go to!" instead of the long report, yet the log records
  // the text itself.
  ReportError("Odefinierat fel");
  EXPECT_EQ(messages_[1].substr(messages_[1].size() - 13), "\rException = ");
  EXPECT_NE(messages_[2].find("Exception = odefinierat fel"), std::string::npos);
  EXPECT_EQ(messages_[3], "No webpage to go to!");
  EXPECT_EQ(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue(),
            "Konstgjord exeption!\n\nodefinierat fel\nOdefinierat fel\n");

  // Text the user typed into the log keeps its line; the next error starts a
  // line of its own.
  FindControl<wxTextCtrl>(windows.development, "Exeptions")->AppendText("my note");
  // Here the log's last line has text, so the line break goes before the new error and none
  // follows it, and "next" is added the same way. While the log ended with a break, each error was
  // followed by one.
  ReportError("after the note");
  ReportError("next");
  EXPECT_EQ(
      FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue(),
      "Konstgjord exeption!\n\nodefinierat fel\nOdefinierat fel\nmy note\nafter the note\nnext");
}

TEST_F(LifecycleTest, IdlePeriodsAndMessagesAreCountedIntoTheDevelopmentWindow) {
  StartProgram();
  FocusForTyping(AddressBox(windows.main));
  // The result is not checked here; the two expectations below then tell which of the counters
  // stayed at zero.
  WaitFor([this] { return browser_state.idle_count > 0 && browser_state.message_count > 0; });
  EXPECT_GT(browser_state.idle_count, 0);
  EXPECT_GT(browser_state.message_count, 0);
  PumpEvents();
  // Compared with the live counters, not with fixed numbers, because how many events arrive
  // differs from run to run. The events are pumped first so the window can catch up.
  EXPECT_EQ(FindControl<wxTextCtrl>(windows.development, "Idle")->GetValue(),
            std::to_string(browser_state.idle_count));
  EXPECT_EQ(FindControl<wxTextCtrl>(windows.development, "Message")->GetValue(),
            std::to_string(browser_state.message_count));
}

}  // namespace
