// The program's life as its files see it: what creation reads, what the close
// sequence writes, and what happens when a file is missing or broken.
#include <gtest/gtest.h>

#include "browser/Program.h"
#include "browser/browserwindow/Unit1.h"
#include "browser/core/BrowserState.h"
#include "browser/core/Unit11.h"
#include "browser/mainwindow/Unit2.h"
#include "browser/tools/Unit4.h"
#include "browser/tools/Unit5.h"
#include "platform/dialogs.h"
#include "support/program_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class LifecycleTest : public ProgramFixture {
 protected:
  LifecycleTest() { start_in_setup_ = false; }

  void SetUp() override {
    ProgramFixture::SetUp();
    platform::SetQuestionSink([this](const std::string& text) {
      questions_.push_back(text);
      return answer_;
    });
    template_ = folder_->ReadBytes("config/template.cfg");
  }
  void TearDown() override {
    platform::SetQuestionSink(nullptr);
    ProgramFixture::TearDown();
  }

  void Go(const std::string& address) {
    Form2->Edit1->SetValue(address);
    Form2->Button1Click();
  }

  std::vector<std::string> questions_;
  bool answer_ = false;
  Bytes template_;
};

TEST_F(LifecycleTest, CreationReadsPageCountHistoryAndSettings) {
  folder_->WriteBytes("config/stat.cfg", {5, 0, 0, 0});
  folder_->WriteBytes("config/history.cfg", {'A', 228, 'B', 246, 'Z'});
  folder_->WriteBytes("config/Kelvorant.cfg", Concat({'0', '2', '1'}, template_));
  StartProgram();
  EXPECT_EQ(BrowserState.TotalPagesVisited, 5);
  EXPECT_EQ(BrowserState.History, (std::vector<std::string>{"A", "B", ""}));
  EXPECT_EQ(BrowserState.InterfaceLevel, 2);
  EXPECT_EQ(BrowserState.ShowBrowserAtStart, '1');
  EXPECT_TRUE(Form1->IsShown()) << "settings byte 2 shows the browser window at start";
  EXPECT_NE(Form2->GetMenuBar(), nullptr);
  EXPECT_TRUE(messages_.empty()) << (messages_.empty() ? "" : messages_[0]);
}

TEST_F(LifecycleTest, ARunWithoutNavigationWritesTheSameFilesBackPlusOneEmptyEntry) {
  folder_->WriteBytes("config/stat.cfg", {5, 0, 0, 0, 9, 9});
  folder_->WriteBytes("config/history.cfg", {'A', 228, 'B', 246});
  const Bytes settings = Concat({'0', '1', '0'}, template_);
  folder_->WriteBytes("config/Kelvorant.cfg", settings);
  StartProgram();
  Form2->Close();
  EXPECT_TRUE(ProgramEnded());
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), (Bytes{5, 0, 0, 0}));
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), (Bytes{'A', 228, 'B', 228, 246}));
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings);
}

TEST_F(LifecycleTest, GoCommandsReachTheFilesAtClose) {
  folder_->WriteBytes("config/stat.cfg", {5, 0, 0, 0});
  folder_->WriteBytes("config/history.cfg", {'A', 228, 'B', 246});
  StartProgram();
  Go("C");
  BrowserState.InterfaceLevel = 2;  // as after F2 presses
  Form2->Close();
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), (Bytes{6, 0, 0, 0}));
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), (Bytes{'A', 228, 'B', 228, 228, 'C', 246}));
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg")[1], '2');

  // The next start reads A, B, an empty entry, C and an empty entry.
  StartProgram();
  EXPECT_EQ(BrowserState.History, (std::vector<std::string>{"A", "B", "", "C", ""}));
}

TEST_F(LifecycleTest, AFailureDuringCreationSkipsTheRestAndStartUpGoesOn) {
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
    folder_->WriteBytes("config/stat.cfg", {3, 0, 0, 0});
    folder_->WriteBytes("config/history.cfg", {'A', 228, 'B', 246});
    if (row.content) {
      folder_->WriteBytes(row.file, *row.content);
    } else {
      std::filesystem::remove(folder_->Path() / row.file);
    }
    StartProgram();
    ASSERT_FALSE(ProgramEnded());
    EXPECT_TRUE(Form2->IsShown()) << "the main window appears all the same";
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find(std::string("\rException = ") + row.error), std::string::npos)
        << messages_[0];
    EXPECT_EQ(BrowserState.TotalPagesVisited, row.total);
    EXPECT_EQ(BrowserState.History.size(), row.history_size);
    EXPECT_EQ(BrowserState.InterfaceLevel, row.level);
    EXPECT_EQ(BrowserState.ShowBrowserAtStart, row.show_browser);
    EXPECT_NE(Form2->GetMenuBar(), nullptr) << "the menu state is not applied";
    EXPECT_EQ(Form11->Memo1->GetValue(), "") << "the log does not exist yet during creation";
    EndProgramIfRunning();
  }
}

TEST_F(LifecycleTest, MenuStateOneTakesTheMenuBarOff) {
  folder_->WriteBytes("config/Kelvorant.cfg", Concat({'1', '0', '0'}, template_));
  StartProgram();
  EXPECT_EQ(Form2->GetMenuBar(), nullptr);
  EXPECT_EQ(Form2->GetClientSize(), wxSize(440, 92));
}

TEST_F(LifecycleTest, ClearingTheHistoryWritesOnlyThePageCountAtClose) {
  folder_->WriteBytes("config/stat.cfg", {5, 0, 0, 0});
  const Bytes settings = Concat({'0', '1', '0'}, template_);
  folder_->WriteBytes("config/Kelvorant.cfg", settings);
  StartProgram();
  Go("http://127.0.0.1/a");
  BrowserState.InterfaceLevel = 2;  // a level change in this run is not saved
  Form2->clear();
  EXPECT_EQ(messages_, std::vector<std::string>{"Please restart the browser!"});
  EXPECT_TRUE(ProgramEnded());
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), Bytes{246});
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), (Bytes{6, 0, 0, 0}));
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings);
}

TEST_F(LifecycleTest, HistoryListsOnlyNonEmptyEntries) {
  folder_->WriteBytes("config/history.cfg", {'A', 228, 228, 'B', 246});
  StartProgram();
  Form2->history();
  ASSERT_EQ(Form5->ListBox1->GetCount(), 2u);
  EXPECT_EQ(Form5->ListBox1->GetString(0), "A");
  EXPECT_EQ(Form5->ListBox1->GetString(1), "B");
}

TEST_F(LifecycleTest, AFailingCloseKeepsTheWindowOpenUntilTheUserEndsAnyway) {
  StartProgram();
  Go("http://127.0.0.1/a");
  const Bytes settings = folder_->ReadBytes("config/Kelvorant.cfg");
  std::filesystem::remove(folder_->Path() / "config/template.cfg");

  answer_ = false;
  Form2->Close();
  EXPECT_FALSE(ProgramEnded()) << "the close is abandoned";
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Exception = File not found"), std::string::npos);
  EXPECT_EQ(questions_, std::vector<std::string>{kCloseAnywayQuestion});
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"),
            (Bytes{228, 228, 'h', 't', 't', 'p', ':', '/', '/', '1', '2',
                   '7', '.', '0', '.', '0', '.', '1', '/', 'a', 246}));
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings)
      << "a missing template no longer cuts the settings file";

  answer_ = true;
  Form2->Close();
  EXPECT_TRUE(ProgramEnded());
  EXPECT_EQ(messages_.size(), 2u) << "the second close reported its failure too";
}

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
    folder_->WriteBytes("config/Kelvorant.cfg",
                        Concat({static_cast<unsigned char>(row.stored), '2', '0'}, template_));
    StartProgram();
    Form2->ndramenylge1Click();
    EXPECT_EQ(messages_, row.messages);
    EXPECT_TRUE(ProgramEnded());
    EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), Concat(row.state_after_close, template_))
        << "the close sequence leaves three state bytes and one template copy";
  }
}

TEST_F(LifecycleTest, TheSurfClockWritesTheTimeWindowOnEachTick) {
  StartProgram();
  Form2->Timer1Timer();
  EXPECT_EQ(Form4->tidlabel->GetLabel(), "0 tim. 0 min. 1 sec.");
  EXPECT_FALSE(Form4->Label3->GetLabel().empty());
  EXPECT_TRUE(Form2->Timer1.IsRunning());
  EXPECT_EQ(Form2->Timer1.GetInterval(), 1000);
}

TEST_F(LifecycleTest, ErrorsAreReportedAndLoggedLineByLine) {
  StartProgram();
  // Raised inside an event handler, the error travels the toolkit's way.
  Form2->Bind(
      wxEVT_MENU, [](wxCommandEvent&) { Form2->RaiseExeption1Click(); }, wxID_HIGHEST + 7);
  wxCommandEvent click(wxEVT_MENU, wxID_HIGHEST + 7);
  Form2->GetEventHandler()->SafelyProcessEvent(click);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "An exeption was raised!.\rCheck if all the files are in the rigth place and how the "
            "executable is behaving.\r\r/Varek Quadrel\r\rException = Konstgjord exeption!");
  Form2->ApplicationEvents1Exception("");
  Form2->ApplicationEvents1Exception("odefinierat fel");
  Form2->ApplicationEvents1Exception("Odefinierat fel");
  EXPECT_EQ(messages_[1].substr(messages_[1].size() - 13), "\rException = ");
  EXPECT_NE(messages_[2].find("Exception = odefinierat fel"), std::string::npos);
  EXPECT_EQ(messages_[3], "No webpage to go to!");
  EXPECT_EQ(Form11->Memo1->GetValue(), "Konstgjord exeption!\n\nodefinierat fel\nOdefinierat fel");
}

TEST_F(LifecycleTest, IdlePeriodsAndMessagesAreCountedIntoTheDevelopmentWindow) {
  StartProgram();
  FocusForTyping(Form2->Edit1);
  WaitFor([] { return BrowserState.IdleCount > 0 && BrowserState.MessageCount > 0; });
  EXPECT_GT(BrowserState.IdleCount, 0);
  EXPECT_GT(BrowserState.MessageCount, 0);
  PumpEvents();
  EXPECT_EQ(Form11->Memo2->GetValue(), std::to_string(BrowserState.IdleCount));
  EXPECT_EQ(Form11->Memo3->GetValue(), std::to_string(BrowserState.MessageCount));
}

}  // namespace
