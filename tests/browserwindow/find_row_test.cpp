// The browser window's find row with the scripted web control, driven by
// real key presses: opening it, stepping through the matches, the counter,
// closing it, where it lies at each interface level, and the find keys
// pressed in the main window.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

class FindRowTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ASSERT_TRUE(WaitFor([this] { return windows.main->IsShownOnScreen(); }));
    windows.browser->Show();
    ASSERT_TRUE(WaitFor([this] { return windows.browser->IsShownOnScreen(); }));
  }
  void Press(int key, int modifiers = wxMOD_NONE) {
    sim_.Char(key, modifiers);
    PumpEvents();
  }
  void Type(const char* text) {
    sim_.Text(text);
    PumpEvents();
  }
  wxWindow* Page() { return browser_->Window(); }
  wxTextCtrl* Field() { return FindControl<wxTextCtrl>(windows.browser, "Find"); }
  wxButton* Button(const char* name) { return FindControl<wxButton>(windows.browser, name); }
  bool RowOpen() { return Field() != nullptr && Field()->IsShownOnScreen(); }
  std::string Counter() {
    wxStaticText* counter = OnlyControl<wxStaticText>(windows.browser);
    return counter != nullptr ? counter->GetLabel().ToStdString() : "(no counter)";
  }
  // Ctrl+F pressed on the page: the row opens with the focus in its field.
  void OpenRow() {
    FocusForTyping(Page());
    Press('F', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == Field(); }));
    ASSERT_TRUE(RowOpen());
  }
  void LowerLevelTo(int level) {
    while (browser_state.interface_level > level) {
      FindMenuItem(windows.main->PopupMenu(), {"Minska interface"})->Click();
    }
    PumpEvents();
  }
  int ClientHeight() { return windows.browser->GetClientSize().y; }

  wxUIActionSimulator sim_;
};

TEST_F(FindRowTest, KeysAndButtonsStepThroughTheMatchesWrappingAroundAndTheCounterFollows) {
  OpenRow();
  ASSERT_NE(Button("Previous"), nullptr);
  ASSERT_NE(Button("Next"), nullptr);
  EXPECT_EQ(Counter(), "") << "nothing searched yet";
  Type("ab");
  EXPECT_EQ(browser_->FindCalls(), (std::vector<std::string>{"Find First a", "Find First ab"}))
      << "searched as it is typed";
  EXPECT_EQ(Counter(), "");
  browser_->CountMatches(3);
  EXPECT_EQ(Counter(), "1 of 3");

  const struct {
    const char* keys;
    std::function<void()> act;
    const char* call;
    const char* counter;
  } steps[] = {
      {"Enter", [&] { Press(WXK_RETURN); }, "Find Next ab", "2 of 3"},
      {"Enter", [&] { Press(WXK_RETURN); }, "Find Next ab", "3 of 3"},
      {"Enter past the last", [&] { Press(WXK_RETURN); }, "Find Next ab", "1 of 3"},
      {"Shift+Enter", [&] { Press(WXK_RETURN, wxMOD_SHIFT); }, "Find Previous ab", "3 of 3"},
      {"F3", [&] { Press(WXK_F3); }, "Find Next ab", "1 of 3"},
      {"Shift+F3", [&] { Press(WXK_F3, wxMOD_SHIFT); }, "Find Previous ab", "3 of 3"},
      {"F3 on the page",
       [&] {
         FocusForTyping(Page());
         Press(WXK_F3);
       },
       "Find Next ab", "1 of 3"},
      {"the Next button", [&] { ClickControl(Button("Next")); }, "Find Next ab", "2 of 3"},
      {"the Previous button", [&] { ClickControl(Button("Previous")); }, "Find Previous ab",
       "1 of 3"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.keys);
    browser_->calls.clear();
    step.act();
    EXPECT_EQ(browser_->calls, std::vector<std::string>{step.call});
    EXPECT_EQ(Counter(), step.counter);
  }
  EXPECT_EQ(Field()->GetValue(), "ab") << "no key was typed into the field";
  EXPECT_TRUE(RowOpen());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(FindRowTest, NotFoundStandsOutAndAnEmptiedFieldEndsTheSearch) {
  OpenRow();
  Type("a");
  browser_->CountMatches(1);
  ASSERT_EQ(Counter(), "1 of 1");
  const wxColour found_colour = OnlyControl<wxStaticText>(windows.browser)->GetForegroundColour();
  Type("z");
  browser_->CountMatches(0);
  EXPECT_EQ(Counter(), "Not found");
  EXPECT_NE(OnlyControl<wxStaticText>(windows.browser)->GetForegroundColour(), found_colour);

  // The page may have the text by now: a step searches it again.
  for (int key : {WXK_RETURN, WXK_F3}) {
    browser_->calls.clear();
    Press(key);
    EXPECT_EQ(browser_->calls, std::vector<std::string>{"Find First az"});
    browser_->CountMatches(0);
    EXPECT_EQ(Counter(), "Not found");
  }

  browser_->calls.clear();
  Press(WXK_BACK);
  Press(WXK_BACK);
  EXPECT_EQ(browser_->calls, (std::vector<std::string>{"Find First a", "FinishFind"}));
  EXPECT_EQ(Counter(), "");
  browser_->CountMatches(4);  // the count of "a", late
  EXPECT_EQ(Counter(), "") << "a count for an emptied field is shown nowhere";
  EXPECT_EQ(OnlyControl<wxStaticText>(windows.browser)->GetForegroundColour(), found_colour);
}

// Escape stops loading everywhere but in the find row, which it closes.
TEST_F(FindRowTest, EscapeTheCloseButtonAndANewPageCloseTheRowAndClearTheHighlight) {
  const int full_height = Page()->GetSize().y;
  const struct {
    const char* how;
    std::function<void()> close;
  } closes[] = {
      {"Escape", [&] { Press(WXK_ESCAPE); }},
      {"the Close button", [&] { ASSERT_TRUE(PressButton(Button("Close"))); }},
      {"a new page", [&] { browser_->StartLoad(); }},
  };
  for (const auto& row : closes) {
    SCOPED_TRACE(row.how);
    OpenRow();
    EXPECT_LT(Page()->GetSize().y, full_height) << "the page makes room for the row";
    Type("a");
    browser_->CountMatches(2);
    browser_->calls.clear();
    row.close();
    PumpEvents();
    EXPECT_EQ(browser_->calls, std::vector<std::string>{"FinishFind"});
    EXPECT_FALSE(RowOpen());
    EXPECT_EQ(Page()->GetSize().y, full_height);
    Field()->ChangeValue("");
  }
  // With the focus back on the page, Escape stops again.
  EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == Page(); }));
  browser_->calls.clear();
  Press(WXK_ESCAPE);
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Stop"});
}

// However the row closed, it opens again with its text selected, to type
// over, and leaves the page as it is (the page selecting a match would take
// the text's selection away) until the first step searches the text again.
TEST_F(FindRowTest, ARowOpenedAgainHasItsTextSelectedAndSearchesItAtTheFirstStep) {
  const struct {
    const char* how;
    std::function<void()> close;
    int step_key, step_modifiers;
  } rows[] = {
      {"Escape, then Enter", [&] { Press(WXK_ESCAPE); }, WXK_RETURN, wxMOD_NONE},
      {"a new page, then Shift+F3", [&] { browser_->StartLoad(); }, WXK_F3, wxMOD_SHIFT},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    OpenRow();
    Field()->SetValue("word");
    browser_->CountMatches(3);
    Press(WXK_RETURN);
    row.close();
    PumpEvents();
    ASSERT_FALSE(RowOpen());
    browser_->calls.clear();
    OpenRow();
    EXPECT_EQ(browser_->calls, std::vector<std::string>{}) << "the page is left as it is";
    EXPECT_EQ(Counter(), "");
    long from = -1, to = -1;
    Field()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 4) << "the text is selected, to type over";
    Press(row.step_key, row.step_modifiers);
    EXPECT_EQ(browser_->calls, std::vector<std::string>{"Find First word"});
    browser_->CountMatches(2);
    EXPECT_EQ(Counter(), "1 of 2");
    Press(WXK_ESCAPE);
  }
  // F3 on the page opens the row and searches at once; typing replaces the text.
  FocusForTyping(Page());
  browser_->calls.clear();
  Press(WXK_F3);
  ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == Field(); }));
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Find First word"});
  Type("x");
  EXPECT_EQ(Field()->GetValue(), "x");
}

// The row lies at the foot of the window below the page at every level and
// never covers the header or the row of buttons, even in a very low window.
TEST_F(FindRowTest, TheRowLiesBelowThePageAndLeavesTheAddressControlsUncoveredAtEachLevel) {
  OpenRow();
  for (int level : {2, 1, 0}) {
    LowerLevelTo(level);
    for (const wxSize size : {wxSize(796, 478), wxSize(500, 110)}) {
      SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(size.y) + " high");
      windows.browser->SetClientSize(size);
      PumpEvents();
      // Under load the toolkit may still hand the page an allocation it
      // queued for the size before; the layout holds once that has passed.
      WaitFor([&] {
        const wxRect page = Page()->GetRect();
        return page.height == 0 || page.GetBottom() + 1 == Field()->GetParent()->GetRect().y;
      });
      ASSERT_TRUE(RowOpen());
      const wxRect row = Field()->GetParent()->GetRect();
      const wxRect page = Page()->GetRect();
      const int top = level == 2 ? 92 : 0;
      EXPECT_EQ(page.y, top);
      EXPECT_EQ(row.GetBottom() + 1, ClientHeight()) << "at the foot";
      EXPECT_EQ(row.width, windows.browser->GetClientSize().x);
      if (page.height > 0) {
        EXPECT_EQ(page.GetBottom() + 1, row.y) << "the page ends where the row begins";
      }
      if (level == 2) {
        EXPECT_GE(row.y, FindPicture(windows.browser, "Header")->Bounds().GetBottom() + 1);
        EXPECT_FALSE(row.Intersects(AddressBox(windows.browser, 1)->GetRect()));
      }
      if (level == 1) {
        EXPECT_FALSE(row.Intersects(AddressBox(windows.browser, 0)->GetRect()));
        EXPECT_FALSE(row.Intersects(Button("Bookmark")->GetRect()));
      }
      if (size.y == 478) {
        EXPECT_EQ(row.y, ClientHeight() - row.height);
        EXPECT_GT(page.height, 300);
      }
    }
  }
}

// The row's controls keep the theme's heights, so their texts show whole,
// descenders too; in a narrow window the counter gives up its room first
// (cut short), then the field, and no button is cut.
TEST_F(FindRowTest, TheRowShowsItsTextsWholeAndANarrowWindowCutsTheCounterFirst) {
  OpenRow();
  Type("gypsy");
  browser_->CountMatches(1000, true);
  ASSERT_EQ(Counter(), "1 of 1000+");
  wxStaticText* counter = OnlyControl<wxStaticText>(windows.browser);
  const int counter_text = counter->GetTextExtent(counter->GetLabel()).x;
  enum FieldWidth { kFull, kNarrower, kEither };
  const struct {
    int width;
    bool counter_whole;
    FieldWidth field;
  } rows[] = {
      {796, true, kFull}, {540, false, kFull}, {500, false, kEither}, {400, false, kNarrower}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.width);
    windows.browser->SetClientSize(row.width, 478);
    wxWindow* panel = Field()->GetParent();
    ASSERT_TRUE(WaitFor([&] { return panel->GetSize().x == row.width; }));
    EXPECT_GT(Field()->GetSize().y, Field()->GetCharHeight()) << "the field holds its text";
    const int field_width = Field()->GetSize().x;
    if (row.field != kEither) {
      EXPECT_EQ(field_width == 220, row.field == kFull) << field_width;
    }
    EXPECT_GE(field_width, 100);
    EXPECT_EQ(counter->GetSize().x >= counter_text, row.counter_whole);
    for (const char* name : {"Previous", "Next", "Close"}) {
      SCOPED_TRACE(name);
      const wxRect button = Button(name)->GetRect();
      EXPECT_LE(button.GetRight(), panel->GetClientSize().x) << "within the row";
      EXPECT_GE(button.width, Button(name)->GetBestSize().x);
      EXPECT_GT(button.height, Button(name)->GetCharHeight());
    }
  }
}

TEST_F(FindRowTest, TheMainWindowPassesTheFindKeysToTheBrowserWindowWhileItShows) {
  wxTextCtrl* main_box = AddressBox(windows.main);
  windows.browser->Hide();
  PumpEvents();
  FocusForTyping(main_box);
  Press('F', wxMOD_CONTROL);
  Press(WXK_F3);
  EXPECT_FALSE(windows.browser->IsShown()) << "no page shown, nothing to find in";
  EXPECT_FALSE(RowOpen());
  EXPECT_TRUE(browser_->calls.empty());

  windows.browser->Show();
  FocusForTyping(main_box);
  Press('F', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == Field(); }))
      << "the browser window takes the focus in its find row";
  Type("a");
  browser_->CountMatches(2);
  const struct {
    int modifiers;
    const char* call;
    const char* counter;
  } keys[] = {
      {wxMOD_NONE, "Find Next a", "2 of 2"},
      {wxMOD_SHIFT, "Find Previous a", "1 of 2"},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.call);
    FocusForTyping(main_box);
    browser_->calls.clear();
    Press(WXK_F3, key.modifiers);
    EXPECT_EQ(browser_->calls, std::vector<std::string>{key.call});
    EXPECT_EQ(Counter(), key.counter);
  }
  EXPECT_EQ(main_box->GetValue(), "http://") << "no key is typed into the main window's box";
}

}  // namespace
