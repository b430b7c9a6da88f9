// The main window's chrome: picture buttons pressed and released with the real
// mouse or reached and pressed with the keyboard, the menus, the shortcut
// routing of F1 and F2, and the interface levels.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/net/DovoWindow.h"
#include "browser/net/SourceFetcherWindow.h"
#include "browser/tools/AboutWindow.h"
#include "browser/tools/BookmarksWindow.h"
#include "browser/tools/HistoryWindow.h"
#include "browser/tools/StatisticsWindow.h"
#include "browser/tools/TimeWindow.h"
#include "platform/ansi.h"
#include "platform/shell.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

wxPoint CentreOnScreen(const Windows& windows, platform::Picture* picture) {
  const wxRect r = picture->Bounds();
  return picture == nullptr
             ? wxPoint()
             : windows.main->Surface()->ClientToScreen(r.GetPosition() + r.GetSize() / 2);
}

// Drives the running program with simulated mouse and key input, which goes to whatever is on the
// screen at that place or has the focus. Each helper pumps events afterwards, so the program has
// had its turn before a test looks at the result.
class ChromeTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // The clicks go to screen positions, so the window must really be on the screen, and in front
    // of others, before the first one.
    ASSERT_TRUE(WaitFor([this] { return windows.main->IsShownOnScreen(); }));
    windows.main->Raise();
    PumpEvents();
  }
  void MoveTo(const wxPoint& screen) {
    sim_.MouseMove(screen);
    PumpEvents();
  }
  // Presses and holds: the mouse is moved to the button's centre first and the mouse button stays
  // down until Release, so a test can look at or move in between.
  void Press(platform::Picture* button, int mouse = wxMOUSE_BTN_LEFT) {
    MoveTo(CentreOnScreen(windows, button));
    sim_.MouseDown(mouse);
    PumpEvents();
  }
  // Releases where the mouse is now, which may be away from the button pressed. The argument must
  // name the mouse button given to Press.
  void Release(int mouse = wxMOUSE_BTN_LEFT) {
    sim_.MouseUp(mouse);
    PumpEvents();
  }
  // A point of the background that no other picture covers.
  wxPoint Background() { return windows.main->Surface()->ClientToScreen(wxPoint(20, 75)); }

  wxUIActionSimulator sim_;
};

// The command belongs to the release: the press changes the picture and nothing else. By the time
// the release is handled, the command has run and the normal picture is back.
TEST_F(ChromeTest, ALeftClickShowsThePressedPictureThenClicksBeforeTheMouseUp) {
  platform::Picture* back = FindPicture(windows.main, "Back");
  Press(FindPicture(windows.main, "Back"));
  EXPECT_TRUE(back->Pressed());
  EXPECT_TRUE(browser_->calls.empty()) << "nothing runs on the press";
  Release();
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"GoBack"});
  EXPECT_FALSE(back->Pressed());
}

TEST_F(ChromeTest, AFailingCommandLeavesThePressedPictureUntilTheMouseCrossesTheBackground) {
  // A text here makes the fake browser's travel commands fail with it, so the release raises an
  // error in the middle of its handling.
  browser_->fail_travel = "travel failed";
  platform::Picture* stop = FindPicture(windows.main, "Stop");
  Press(FindPicture(windows.main, "Stop"));
  Release();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Exception = travel failed"), std::string::npos);
  // The click comes before the mouse-up, as the test above shows, so an error in the click skips
  // the step that restores the picture.
  EXPECT_TRUE(stop->Pressed()) << "the mouse-up never ran";
  MoveTo(Background());
  // The motion may reach the window after the move returns.
  EXPECT_TRUE(WaitFor([&] { return !stop->Pressed(); }, 1000)) << "the hover reset restores it";
}

// The held button keeps getting the mouse until the release, so moving over the background does
// not trigger the hover reset. The release still restores the picture, but as it lands outside, it
// is no click.
TEST_F(ChromeTest, ReleasingOutsideTheButtonRunsNothingButRestoresIt) {
  platform::Picture* forward = FindPicture(windows.main, "Forward");
  Press(FindPicture(windows.main, "Forward"));
  MoveTo(Background());
  EXPECT_TRUE(forward->Pressed()) << "moves go to the held button, not the background";
  Release();
  EXPECT_TRUE(browser_->calls.empty());
  EXPECT_FALSE(forward->Pressed());
}

// The middle button leaves Back alone but shows Go as pressed. Released over Back, it does not
// restore Go, unlike a left release outside; the hover reset over the background does that later.
TEST_F(ChromeTest, OtherMouseButtonsPressOnlyGo) {
  platform::Picture* back = FindPicture(windows.main, "Back");
  platform::Picture* go = FindPicture(windows.main, "Go");
  Press(FindPicture(windows.main, "Back"), wxMOUSE_BTN_MIDDLE);
  Release(wxMOUSE_BTN_MIDDLE);
  EXPECT_FALSE(back->Pressed());
  Press(FindPicture(windows.main, "Go"), wxMOUSE_BTN_MIDDLE);
  EXPECT_TRUE(go->Pressed());
  // The mouse goes to another button and not to the background, which would reset Go before the
  // check.
  MoveTo(CentreOnScreen(windows, FindPicture(windows.main, "Back")));
  Release(wxMOUSE_BTN_MIDDLE);
  EXPECT_TRUE(go->Pressed()) << "the release landed elsewhere";
  EXPECT_TRUE(browser_->calls.empty()) << "only the left button clicks";
  MoveTo(Background());
  // The motion may reach the window after the move returns.
  EXPECT_TRUE(WaitFor([&] { return !go->Pressed(); }, 1000));
}

// The keyboard reaches the picture buttons from the address box, left to
// right, top row first, and presses them; the browser keys still work there.
TEST_F(ChromeTest, TabGoesFromTheAddressBoxThroughGoBackStopAndForwardWhichTheKeysPress) {
  platform::GraphicSurface* surface = windows.main->Surface();
  // Names what the keyboard is on. A picture counts if it is the surface's focused picture and the
  // surface itself has the window focus; both are needed, as the surface may remember a picture
  // while the focus is elsewhere. "?" stands for anything else, so a wrong stop shows up in the
  // walk.
  const auto keyboard_on = [&] {
    if (wxWindow::FindFocus() == AddressBox(windows.main)) return std::string("Address");
    platform::Picture* button = surface->FocusedPicture();
    return button != nullptr && wxWindow::FindFocus() == surface ? button->Name() : "?";
  };
  const auto press = [this](int key, int modifiers = wxMOD_NONE) {
    sim_.Char(key, modifiers);
    PumpEvents();
  };
  FocusForTyping(AddressBox(windows.main));
  std::vector<std::string> walk;
  // Five Tabs go once round and back to the address box; two with Shift then go the other way, to
  // Forward and on to Stop, where the key rows below start.
  for (int modifiers : {0, 0, 0, 0, 0, int(wxMOD_SHIFT), int(wxMOD_SHIFT)}) {
    press(WXK_TAB, modifiers);
    walk.push_back(keyboard_on());
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"Go", "Back", "Stop", "Forward", "Address", "Forward",
                                            "Stop"}));
  ASSERT_EQ(keyboard_on(), "Stop");
  // Space and Enter press the focused button, here Stop. F5, Alt+Left and Escape are browser keys
  // that must work wherever the focus is, so their calls do not depend on Stop, and the focus must
  // not move.
  const struct {
    int key;
    int modifiers;
    const char* call;
  } keys[] = {
      {WXK_SPACE, wxMOD_NONE, "Stop"},  {WXK_RETURN, wxMOD_NONE, "Stop"},
      {WXK_F5, wxMOD_NONE, "Refresh"},  {WXK_LEFT, wxMOD_ALT, "GoBack"},
      {WXK_ESCAPE, wxMOD_NONE, "Stop"},
  };
  for (const auto& row : keys) {
    SCOPED_TRACE(row.call);
    // The calls are emptied for each row, so that a key which runs its command twice, or runs two
    // commands, fails the comparison.
    browser_->calls.clear();
    press(row.key, row.modifiers);
    EXPECT_EQ(browser_->calls, std::vector<std::string>{row.call});
    EXPECT_EQ(keyboard_on(), "Stop");
  }
  // A failing command is reported as a click's is, and the pressed picture stays.
  browser_->fail_travel = "travel failed";
  press(WXK_SPACE);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Exception = travel failed"), std::string::npos) << messages_[0];
  EXPECT_TRUE(FindPicture(windows.main, "Stop")->Pressed());
  // The fake works again and the reported message is dropped, as the steps below expect a
  // successful command and no messages.
  browser_->fail_travel.clear();
  messages_.clear();

  // Enter on Go goes once: the address box, which goes on the release of an
  // Enter pressed in it, is not where it was pressed.
  AddressBox(windows.main)->ChangeValue("http://127.0.0.1/a");
  FocusForTyping(AddressBox(windows.main));
  // One Tab from the address box lands on Go, so Enter is pressed on the button and not in the
  // box.
  press(WXK_TAB);
  ASSERT_EQ(keyboard_on(), "Go");
  browser_->calls.clear();
  press(WXK_RETURN);
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate http://127.0.0.1/a"});
  // The page count is checked along with the call: a second go would show as 2 here.
  EXPECT_EQ(browser_state.pages_this_run, 1);
  EXPECT_TRUE(messages_.empty());
}

// A right button opens the popup menu only if it is released where it went down. As the test must
// prove that nothing opens, it waits for a sign that the release was handled instead of for a
// length of time, and ends with a release that does open the menu.
TEST_F(ChromeTest, ARightButtonReleasedAwayFromWhereItWentDownOpensNoPopupMenu) {
  std::vector<wxMenu*> opened;
  // Skip lets the surface's own handling go on after this handler. Menus of the menu bar send the
  // same event, so popups alone are recorded.
  windows.main->Surface()->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& e) {
    e.Skip();
    if (e.IsPopup()) opened.push_back(e.GetMenu());
  });
  // Should a popup open, it runs a loop of its own: it is closed once open.
  MenuAnswer closer(MenuAnswer::Escape());
  // A popup would open while the surface handles the release: once that
  // handling has returned (or, with a menu open, once its loop runs events),
  // what the release did is known.
  bool release_handled = false;
  windows.main->Surface()->Bind(wxEVT_RIGHT_UP, [&release_handled, this](wxMouseEvent& e) {
    e.Skip();
    // CallAfter queues the flag until the current event has been handled, so it is set after the
    // surface has dealt with the release and not merely before.
    windows.main->Surface()->CallAfter([&release_handled] { release_handled = true; });
  });
  platform::Picture* go = FindPicture(windows.main, "Go");
  const wxRect main = windows.main->GetScreenRect();
  const struct {
    const char* name;
    // One point lies 150 pixels beyond the window's lower right corner, the other inside the
    // window but on no button, so both a captured and an ordinary release position are covered.
    wxPoint release;
  } rows[] = {
      {"outside the window", main.GetBottomRight() + wxPoint(150, 150)},
      {"on the background", Background()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Press(FindPicture(windows.main, "Go"), wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(go->Pressed());
    // Cleared before the release of this row, or the flag left by the row before would end the
    // wait at once.
    release_handled = false;
    MoveTo(row.release);
    Release(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return release_handled; }, 10000));
    EXPECT_TRUE(opened.empty());
    // Should a popup have opened after all, it is waited out and forgotten, so that one failing
    // row does not spoil the next.
    WaitFor([] { return !AnyMenuOpen(); }, 10000);
    opened.clear();
    MoveTo(Background());
    // The motion may reach the window after the move returns.
    EXPECT_TRUE(WaitFor([&] { return !go->Pressed(); }, 1000)) << "the hover reset restores it";
  }
  // Released where it went down, the right button still offers the menu.
  release_handled = false;
  // The counter-check: it shows that the handler above would have seen a popup, so the empty lists
  // in the rows mean something.
  Press(FindPicture(windows.main, "Go"), wxMOUSE_BTN_RIGHT);
  Release(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitFor([&] { return release_handled; }, 10000));
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ChromeTest, WithoutSkinFilesTheBuiltInPicturesStayAfterOneReport) {
  // The skin is read at the start, so the program is ended, its files are changed and it is
  // started again.
  EndProgramIfRunning();
  std::filesystem::remove_all(folder_->Path() / "imgs");
  StartProgram();
  ASSERT_EQ(messages_.size(), 1u);
  // One missing folder means many missing pictures, yet there is one report, and it names the
  // background's file.
  EXPECT_NE(messages_[0].find("Exception = Cannot open file imgs\\bgimg.bmp"), std::string::npos);
  EXPECT_EQ(FindPicture(windows.main, "Background")->Bitmap().GetWidth(), 440);
  EXPECT_TRUE(FindPicture(windows.main, "Go")->Bitmap().IsOk());
}

TEST_F(ChromeTest, ATruncatedSkinBitmapIsReportedLikeAnyInvalidOne) {
  EndProgramIfRunning();
  std::vector<unsigned char> bytes = folder_->ReadBytes("imgs/bgimg.bmp");
  // The header stays whole and still promises the full picture; what is missing is the last 100
  // bytes of the data behind it. Such a file must be refused, not shown in part.
  bytes.resize(bytes.size() - 100);
  folder_->WriteBytes("imgs/bgimg.bmp", bytes);
  StartProgram();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Exception = Bitmap image is not valid"), std::string::npos);
  EXPECT_EQ(FindPicture(windows.main, "Background")->Bitmap().GetWidth(), 440)
      << "the built-in picture stays";
}

// What an interface level shows in the browser window, with one control standing for each group
// that is shown and hidden together.
struct LevelView {
  int32_t level;
  bool row, header, header_controls, image2;
};

// The "<<" button stands for the row and the Back picture for the header's controls; ExpectView
// checks that the rest of each group follows them.
LevelView Observe(const Windows& windows, const BrowserState& browser_state) {
  return {browser_state.interface_level, FindControl<wxButton>(windows.browser, "<<")->IsShown(),
          FindPicture(windows.browser, "Header")->Visible(),
          FindPicture(windows.browser, "Back")->Visible(),
          FindPicture(windows.browser, "Refresh")->Visible()};
}

void ExpectView(const Windows& windows, const BrowserState& browser_state,
                const LevelView& expected, const char* context) {
  const LevelView seen = Observe(windows, browser_state);
  // The trace names the row of the calling test, as the failing lines here are shared by many
  // callers.
  SCOPED_TRACE(context);
  EXPECT_EQ(seen.level, expected.level);
  EXPECT_EQ(seen.row, expected.row);
  EXPECT_EQ(seen.header, expected.header);
  EXPECT_EQ(seen.header_controls, expected.header_controls);
  EXPECT_EQ(seen.image2, expected.image2);
  // The row moves as one, and the header's controls with its back picture.
  EXPECT_EQ(AddressBox(windows.browser)->IsShown(), seen.row);
  // These compare with what was seen, not with what was expected, so a group that comes apart is
  // told from one that has the wrong state as a whole.
  EXPECT_EQ(FindControl<wxButton>(windows.browser, "Bookmark")->IsShown(), seen.row);
  EXPECT_EQ(AddressBox(windows.browser, 1)->IsShown(), seen.header_controls);
  EXPECT_EQ(FindPicture(windows.browser, "Stop")->Visible(), seen.header_controls);
}

// The same commands exist in the main menu and in the popup menu but set different things, so both
// forms are run from each kind of start. Levels end at 0 and 2. From level 5 a step down gives 1
// and a step up gives 2, and the visibilities stay as they were.
TEST_F(ChromeTest, LevelCommandsStepSetTheirVisibilitiesAndClamp) {
  struct Row {
    const char* command;
    int32_t start;
    LevelView before;  // as the start level was applied at show
    LevelView after;
  };
  const LevelView l0{0, false, false, false, false}, l1{1, true, false, false, false},
      l2{2, false, true, true, true};
  // Level 5 is reported at show and applies nothing: the layout's own visibilities.
  const LevelView l5{5, false, false, true, true};
  // An example of the difference: down from level 2 by the main menu gives level 1 with the row
  // shown and the header hidden, but the header's controls stay visible. The popup form hides
  // those controls as well and shows the refresh picture.
  const Row rows[] = {
      // Main-menu forms touch only the row and the header picture.
      {"down from main menu", 2, l2, {1, true, false, true, true}},
      {"down from main menu", 1, l1, {0, false, false, false, false}},
      {"down from main menu", 0, l0, {0, false, false, false, false}},
      {"down from main menu", 5, l5, {1, false, false, true, true}},
      {"up from main menu", 1, l1, {2, false, true, false, false}},
      {"up from main menu", 2, l2, {2, false, true, true, true}},
      {"up from main menu", 5, l5, {2, false, false, true, true}},
      // Popup forms set every header control and show the refresh picture at each level.
      {"down from popup", 2, l2, {1, true, false, false, true}},
      {"down from popup", 0, l0, {0, false, false, false, true}},
      {"down from popup", 5, l5, {1, false, false, true, true}},
      {"up from popup", 0, l0, {1, true, false, false, true}},
      {"up from popup", 1, l1, {2, false, true, true, true}},
      {"up from popup", 2, l2, {2, false, true, true, true}},
  };
  for (const Row& row : rows) {
    const std::string context = std::string(row.command) + " from " + std::to_string(row.start);
    EndProgramIfRunning();
    // A new folder replaces the old one, so settings written by the row before are gone. The
    // program must have ended by then, since it works in that folder.
    folder_.emplace();
    Bytes settings = folder_->ReadBytes("config/Kelvorant.cfg");
    // The second byte of the settings is the level as a digit character: a start of 2 is stored as
    // '2'.
    settings[1] = static_cast<unsigned char>('0' + row.start);
    folder_->WriteBytes("config/Kelvorant.cfg", settings);
    StartProgram();
    ExpectView(windows, browser_state, row.before, (context + ", at show").c_str());
    const std::string command = row.command;
    // The items are looked up in the program's own menu tree and clicked there, because the level
    // commands are not among the captions the menu bar shows.
    platform::MenuItem& main_menu = windows.main->MainMenu();
    platform::MenuItem& popup = windows.main->PopupMenu();
    platform::MenuItem* item =
        command == "down from main menu" ? FindMenuItem(main_menu, {"Features", "Snabb Interface"})
        : command == "up from main menu" ? FindMenuItem(main_menu, {"Features", "\xf6ka interface"})
        : command == "down from popup"   ? FindMenuItem(popup, {"Minska interface"})
                                         : FindMenuItem(popup, {"\xf6ka interface"});
    ASSERT_NE(item, nullptr);
    item->Click();
    ExpectView(windows, browser_state, row.after, context.c_str());
  }
}

// A level outside the range is neither corrected nor replaced by a default: it is reported once,
// changes no visibility, and comes back in the file at close as it was read.
TEST_F(ChromeTest, AnInvalidLevelIsReportedAtShowAndWrittenBackAtClose) {
  Bytes settings = folder_->ReadBytes("config/Kelvorant.cfg");
  settings[1] = '7';
  folder_->WriteBytes("config/Kelvorant.cfg", settings);
  StartProgram();
  EXPECT_EQ(messages_, std::vector<std::string>{"Invalid parameter in Kelvorant.cfg: 7"});
  // The layout's own visibilities: the row and header hidden, the header's controls shown.
  ExpectView(windows, browser_state, {7, false, false, true, true}, "level 7");
  windows.main->Close();
  // Closing writes the settings, so this byte is the program's output and not merely what the test
  // put there.
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg")[1], '7');
}

TEST_F(ChromeTest, F1AndF2ReachTheLevelCommandsByWhereTheFocusIs) {
  // Level 2 from the installed settings.
  ASSERT_EQ(browser_state.interface_level, 2);
  FocusForTyping(AddressBox(windows.main));
  sim_.Char(WXK_F1);
  PumpEvents();
  // The hidden header controls tell the popup form from the main-menu form, which would have left
  // them visible.
  ExpectView(windows, browser_state, {1, true, false, false, true},
             "F1 in the main window: popup form");
  sim_.Char(WXK_F2);
  PumpEvents();
  // F2 undoes this in the same form, which puts the window back to level 2 for the next part.
  ExpectView(windows, browser_state, {2, false, true, true, true},
             "F2 in the main window: popup form");

  windows.browser->Show();
  // Box 1 is the header's address box. At level 2 the header is shown and the row with box 0 is
  // hidden, so this is the box that can take the focus.
  FocusForTyping(AddressBox(windows.browser, 1));
  sim_.Char(WXK_F1);
  PumpEvents();
  // The level is the same as after F1 in the main window; the header's controls, still visible
  // here, show that the other menu answered.
  ExpectView(windows, browser_state, {1, true, false, true, true},
             "F1 in the browser's address box: main-menu form");
  EXPECT_TRUE(AddressBox(windows.browser, 1)->GetValue().empty())
      << "the key is not typed into the box";
}

// In the browser window F1 belongs to the menu bar, so without a bar it does nothing there. The
// popup menu's shortcut does not depend on the bar and still works in the main window.
TEST_F(ChromeTest, WithTheMenuBarOffF1ElsewhereRunsNothing) {
  Bytes settings = folder_->ReadBytes("config/Kelvorant.cfg");
  // The first byte of the settings set to '1' starts the program without its menu bar.
  settings[0] = '1';
  folder_->WriteBytes("config/Kelvorant.cfg", settings);
  StartProgram();
  ASSERT_EQ(windows.main->GetMenuBar(), nullptr);
  windows.browser->Show();
  FocusForTyping(AddressBox(windows.browser, 1));
  sim_.Char(WXK_F1);
  PumpEvents();
  // Still the installed level 2: the key found no command.
  EXPECT_EQ(browser_state.interface_level, 2);
  FocusForTyping(AddressBox(windows.main));
  sim_.Char(WXK_F1);
  PumpEvents();
  EXPECT_EQ(browser_state.interface_level, 1) << "the popup menu still answers in the main window";
}

std::vector<std::string> Captions(wxMenu* menu) {
  std::vector<std::string> captions;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    // The label text comes without the mnemonic marks and the shortcut, so the lists below hold
    // plain captions.
    captions.push_back(platform::FromWx(item->GetItemLabelText()));
  }
  return captions;
}

// The two menus are alike but not the same: captions differ in small ways, such as "visited" and
// "visites" or beta 1.6 and 1.5. The expected texts keep these differences as they stand, so a
// list copied from one menu to the other would fail.
TEST_F(ChromeTest, BothMenusShowTheirItemsAndKeepTheHiddenOnesOut) {
  using V = std::vector<std::string>;
  wxMenuBar* bar = windows.main->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  V titles;
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
    titles.push_back(platform::FromWx(bar->GetMenuLabelText(i)));
  }
  EXPECT_EQ(titles, (V{"File", "Navigate", "Features", "Bookmarks", "About"}));
  EXPECT_EQ(Captions(bar->GetMenu(0)), (V{"Show the webbrowser", "Change the menu state", "Exit"}));
  EXPECT_EQ(Captions(bar->GetMenu(1)), (V{"Back", "Forwad", "Stop", "Refresh"}));
  EXPECT_EQ(Captions(bar->GetMenu(2)),
            (V{"Time", "History", "Get source", "dOVO settings", "Number of visited pages"}));
  // The Bookmarks title has no items under it: it acts as a button, which a test below covers.
  EXPECT_EQ(Captions(bar->GetMenu(3)), V{});
  EXPECT_EQ(Captions(bar->GetMenu(4)), (V{"Help", "About Kelvorant beta 1.6"}));

  // The popup has no lasting wxMenu to look at, so one is built from the menu tree; the test owns
  // it and frees it.
  std::unique_ptr<wxMenu> popup(platform::BuildMenu(windows.main->PopupMenu()));
  EXPECT_EQ(Captions(popup.get()), (V{"File", "Navigate", "Features", "Bookmarks", "About"}));
  const auto items = popup->GetMenuItems();
  EXPECT_EQ(Captions(items[0]->GetSubMenu()),
            (V{"Show the webbrowser", "Change menu state", "Exit"}));
  EXPECT_EQ(Captions(items[2]->GetSubMenu()),
            (V{"Time", "History", "Get source", "dOVO settings", "Number of visites pages"}));
  EXPECT_EQ(Captions(items[4]->GetSubMenu()), (V{"Help!", "About Kelvorant beta 1.5"}));

  // A hidden item is still in the menu tree with its caption and can be found there; it is merely
  // left out of the menu that is built.
  EXPECT_FALSE(FindMenuItem(windows.main->MainMenu(), {"About", "Raise Exeption!"})->Visible);
  EXPECT_EQ(FindMenuItem(windows.main->MainMenu(), {"Features", "\xf6ka interface"})->Caption,
            "\xf6ka interface");
}

// Each window must be hidden before its item is chosen, so that its being shown afterwards is the
// item's doing.
TEST_F(ChromeTest, MenuItemsOpenTheirWindows) {
  const struct {
    const char* menu;
    const char* item;
    platform::Form* window;
  } rows[] = {
      {"Features", "Time", windows.time},
      {"Features", "History", windows.history},
      {"Features", "Get source", windows.source_fetcher},
      {"Features", "dOVO settings", windows.dovo},
      {"Features", "Number of visited pages", windows.statistics},
      {"About", "About Kelvorant beta 1.6", windows.about},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    EXPECT_FALSE(row.window->IsShown());
    ASSERT_TRUE(SelectMenuBarItem(windows.main, row.menu, row.item));
    EXPECT_TRUE(row.window->IsShown());
  }
}

TEST_F(ChromeTest, TheBarsBookmarksTitleShowsTheWindowAndOpensNoDropDown) {
  const std::string folder = folder_->Path().string();
  // This file tells the program the folder under which it looks for Bookmarks, so it must name the
  // test's own folder.
  folder_->WriteBytes("config/intallpath.cfg", Bytes(folder.begin(), folder.end()));
  const std::string home = "http://127.0.0.1/home";
  // A bookmark is a file whose name is shown in the list and whose bytes are the address.
  folder_->WriteBytes("Bookmarks/Home.bkm", Bytes(home.begin(), home.end()));

  // The mouse: a click on the title, then the natural next click, a
  // double-click on the bookmark, which an open drop-down would swallow.
  ASSERT_TRUE(ClickMenuBarTitle(windows.main, "Bookmarks"));
  ASSERT_TRUE(WaitFor([this] { return windows.bookmarks->IsShownOnScreen(); }));
  PumpEvents();
  // An open menu would take the next click for itself, so none may be left before the double-click
  // below.
  EXPECT_FALSE(AnyMenuOpen());
  wxListBox* list = FindControl<platform::FileListBox>(windows.bookmarks, "Bookmarks");
  ASSERT_EQ(list->GetCount(), 1u);
  // The list has one entry, and a point 6 pixels down lies within its first line.
  MoveTo(list->ClientToScreen(wxPoint(20, 6)));
  sim_.MouseDblClick();
  ASSERT_TRUE(WaitFor([this] { return !browser_->calls.empty(); }));
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate " + home});
  // Going to a bookmark hides the window, which also lets the keyboard part below prove that it is
  // shown anew.
  EXPECT_FALSE(windows.bookmarks->IsShown());

  // The keyboard: F10 opens the bar, the arrows reach the title, Enter runs it.
  FocusForTyping(AddressBox(windows.main));
  sim_.Char(WXK_F10);
  PumpEvents();
  // F10 puts the keyboard on the first title, File; three steps right pass Navigate and Features
  // and reach Bookmarks.
  for (int i = 0; i < 3; ++i) {
    sim_.Char(WXK_RIGHT);
    PumpEvents();
  }
  sim_.Char(WXK_RETURN);
  ASSERT_TRUE(WaitFor([this] { return windows.bookmarks->IsShownOnScreen(); }));
  PumpEvents();
  EXPECT_FALSE(AnyMenuOpen());
}

// Choosing Exit comes last, as the windows are not to be used once the program has ended.
TEST_F(ChromeTest, ShowTheWebbrowserBlanksItsCaptionAndExitEndsTheProgram) {
  browser_->Progress(10, 100);
  ASSERT_TRUE(SelectMenuBarItem(windows.main, "File", "Show the webbrowser"));
  EXPECT_TRUE(windows.browser->IsShown());
  EXPECT_EQ(windows.browser->Caption(), "");
  ASSERT_TRUE(SelectMenuBarItem(windows.main, "File", "Exit"));
  EXPECT_TRUE(ProgramEnded());
}

TEST_F(ChromeTest, HelpOpensTheHelpTextAndSaysNothingWhenItIsMissing) {
  std::vector<std::string> opened;
  // Files meant for the shell go to this list instead, so no other program is started by the test.
  platform::SetShellSink([&opened](const std::string& path) { opened.push_back(path); });
  ASSERT_TRUE(SelectMenuBarItem(windows.main, "About", "Help"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(std::filesystem::path(opened[0]), folder_->Path() / "Readme!.txt");
  std::filesystem::remove(folder_->Path() / "Readme!.txt");
  // The popup's own Help! item is used this time, so both menus are covered, one with the text
  // there and one without.
  FindMenuItem(windows.main->PopupMenu(), {"About", "Help!"})->Click();
  // Still one path: the missing file was not passed on, and no message was shown for it either.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(messages_.empty());
  // The sink refers to the local list, so it is removed before the list goes out of scope.
  platform::SetShellSink(nullptr);
}

TEST_F(ChromeTest, ARightClickOnTheBackgroundOffersThePopupMenu) {
  // The count is stored at the time of opening rather than the menu itself, because the menu may
  // be gone once the popup has closed.
  std::vector<size_t> opened;  // item count of each menu opened
  windows.main->Surface()->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& e) {
    e.Skip();
    // Menus of the menu bar are passed over. An event without a menu is kept as a count of 0,
    // which would then fail the check for 5.
    if (e.GetMenu() && !e.IsPopup()) return;
    opened.push_back(e.GetMenu() ? e.GetMenu()->GetMenuItemCount() : 0);
  });
  // The popup runs a loop of its own; it is closed once open.
  MenuAnswer closer(MenuAnswer::Escape());
  MoveTo(Background());
  sim_.MouseClick(wxMOUSE_BTN_RIGHT);
  // The popup's loop may start after the click returns, so the test waits for the opening instead
  // of expecting it at once.
  ASSERT_TRUE(WaitFor([&] { return !opened.empty(); }, 10000));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], 5u) << "File, Navigate, Features, Bookmarks, About";
  // The browser window's header and the web page itself offer the very same menu object, so a
  // change to the main window's popup shows in all three places.
  EXPECT_EQ(FindPicture(windows.browser, "Header")->ContextMenu, &windows.main->PopupMenu());
  EXPECT_EQ(platform::PopupMenuOf(browser_->Window()), &windows.main->PopupMenu());
}

}  // namespace
