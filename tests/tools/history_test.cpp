// The history window: a snapshot of the non-empty entries on each show (their
// control characters drawn as nothing), the button held in the bottom-right
// corner, and "Clear" ending the program.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "browser/Windows.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/HistoryWindow.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class HistoryTest : public ProgramFixture {
 protected:
  Lines ListedLines() const {
    Lines lines;
    for (const wxString& line : FindControl<wxListBox>(windows.history, "History")->GetStrings()) {
      lines.push_back(platform::FromWx(line));
    }
    return lines;
  }
  void Go(const std::string& address) {
    AddressBox(windows.main)->SetValue(address);
    windows.main->Go();
  }
  void ChooseHistory() { ASSERT_TRUE(SelectMenuBarItem(windows.main, "Features", "History")); }
  void ClickClear() {
    wxButton* clear = FindControl<wxButton>(windows.history, "Clear");
    ASSERT_TRUE(WaitFor([clear] { return clear->IsShownOnScreen(); }));
    wxUIActionSimulator sim;
    sim.MouseMove(clear->GetScreenRect().GetPosition() + clear->GetSize() / 2);
    PumpEvents();
    sim.MouseClick();
    PumpEvents();
  }
};

TEST_F(HistoryTest, EachShowListsTheNonEmptyEntriesAsTheyStandThen) {
  browser_state.history = {"", ""};
  ChooseHistory();
  EXPECT_TRUE(windows.history->IsShown());
  EXPECT_EQ(ListedLines(), Lines{}) << "only empty entries: an empty list";
  windows.history->Close();

  browser_state.history = {"", "A"};
  Go("B");
  Go("A");
  ASSERT_EQ(browser_state.history, (Lines{"", "A", "B", "A"}));
  FindMenuItem(windows.main->PopupMenu(), {"Features", "History"})->Click();
  EXPECT_EQ(ListedLines(), (Lines{"A", "B", "A"})) << "empty entries skipped, repeats kept";

  Go("C");
  ChooseHistory();
  EXPECT_EQ(ListedLines(), (Lines{"A", "B", "A"})) << "shown already: not refilled";
  windows.history->Close();
  EXPECT_FALSE(windows.history->IsShown());
  ChooseHistory();
  EXPECT_EQ(ListedLines(), (Lines{"A", "B", "A", "C"}));
}

// An entry's line ends and other control characters are drawn as nothing:
// "a\r\n" is one line, not a line and a blank one that looks like an entry of
// its own; a user name and password that an earlier run kept are not shown.
// The history keeps every byte, and so does its file.
TEST_F(HistoryTest, ControlCharactersAndPasswordsOfAnEntryAreShownAsNothingAndKept) {
  const Lines entries = {"http://127.0.0.1/a\r\n", "http://127.0.0.1/\tb\x1b[31m", "\r\n",
                         "http://127.0.0.1/\x81"
                         "c\x7f",
                         "http://carol:pw123@127.0.0.1/d"};
  std::vector<unsigned char> file;
  for (const std::string& entry : entries) {
    file.insert(file.end(), entry.begin(), entry.end());
    file.push_back(228);
  }
  file.back() = 246;
  folder_->WriteBytes("config/history.cfg", file);
  StartProgram();
  ChooseHistory();
  EXPECT_EQ(ListedLines(),
            (Lines{"http://127.0.0.1/a", "http://127.0.0.1/b[31m", "", "http://127.0.0.1/c",
                   "http://127.0.0.1/d"}))
      << "one line for each entry that is not empty";
  windows.main->Close();
  ASSERT_TRUE(ProgramEnded());
  // Read back with the run's own empty entry after them.
  file.back() = 228;
  file.push_back(246);
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), file);
}

TEST_F(HistoryTest, TheButtonStaysInTheBottomRightCornerThroughResizes) {
  HistoryWindow* history = windows.history;
  EXPECT_EQ(FindControl<wxButton>(history, "Clear")->GetPosition(), wxPoint(248, 280));
  EXPECT_EQ(FindControl<wxButton>(history, "Clear")->GetLabel(), "Clear");
  ChooseHistory();
  const struct { int width, height; } sizes[] = {{500, 400}, {120, 60}, {313, 297}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    history->SetClientSize(size.width, size.height);
    ASSERT_TRUE(
        WaitFor([&] { return history->GetClientSize() == wxSize(size.width, size.height); }));
    EXPECT_EQ(FindControl<wxButton>(history, "Clear")->GetRect(),
              wxRect(size.width - 65, size.height - 17, 65, 17));
    EXPECT_EQ(FindControl<wxListBox>(history, "History")->GetRect(),
              wxRect(0, 0, size.width, size.height));
  }
}

TEST_F(HistoryTest, ClearEmptiesTheListErasesTheHistoryAndEndsTheProgram) {
  Go("http://127.0.0.1/a");
  ChooseHistory();
  ASSERT_EQ(ListedLines(), Lines{"http://127.0.0.1/a"});
  std::vector<unsigned> lines_at_message;
  platform::SetMessageSink([this, &lines_at_message](const std::string& text) {
    messages_.push_back(text);
    lines_at_message.push_back(FindControl<wxListBox>(windows.history, "History")->GetCount());
  });
  ClickClear();
  ASSERT_TRUE(WaitFor([this] { return ProgramEnded(); }));
  EXPECT_EQ(messages_, Lines{"Please restart the browser!"});
  EXPECT_EQ(lines_at_message, std::vector<unsigned>{0}) << "the list was emptied first";
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), std::vector<unsigned char>{246});
}

TEST_F(HistoryTest, AFailingClearIsReportedAloneAndTheRunKeepsItsHistory) {
  Go("http://127.0.0.1/a");
  ChooseHistory();
  std::filesystem::remove(folder_->Path() / "config/history.cfg");
  std::filesystem::create_directory(folder_->Path() / "config/history.cfg");
  ClickClear();
  ASSERT_FALSE(ProgramEnded());
  ASSERT_EQ(messages_.size(), 1u) << "no restart message for a history that was not cleared";
  EXPECT_NE(messages_[0].find("Exception = "), std::string::npos) << messages_[0];
  EXPECT_EQ(ListedLines(), Lines{});
  EXPECT_FALSE(browser_state.history_cleared);

  // The next close saves the history the run still holds.
  std::filesystem::remove(folder_->Path() / "config/history.cfg");
  windows.main->Close();
  EXPECT_TRUE(ProgramEnded());
  EXPECT_EQ(folder_->ReadBytes("config/History.cfg"),
            (std::vector<unsigned char>{228, 228, 'h', 't', 't', 'p', ':', '/', '/', '1', '2',
                                        '7', '.', '0', '.', '0', '.', '1', '/', 'a', 246}));
}

}  // namespace
