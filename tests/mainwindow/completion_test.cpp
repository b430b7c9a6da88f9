// The address boxes' drop-down, driven with real keys and clicks in the main
// window and the browser window (with the scripted web control): what it
// offers and where, the keys that move through and choose an offer, what
// closes it, and the list a screen reader finds.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <optional>
#include <string>
#include <vector>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/dropdown.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

using Addresses = std::vector<std::string>;

// The drop-down as a screen reader finds it: a list box named "Suggestions"
// in a shown popup window of the program, its items and the selected one,
// and where the popup is on the screen.
struct ShownList {
  AtkObject* list = nullptr;
  std::vector<AtkObject*> rows;
  Addresses items;
  int selected = -1;
  wxRect screen;
};

AtkObject* FindListBox(AtkObject* object) {
  if (atk_object_get_role(object) == ATK_ROLE_LIST_BOX) return object;
  for (int i = 0; i < atk_object_get_n_accessible_children(object); ++i) {
    AtkObject* child = atk_object_ref_accessible_child(object, i);
    AtkObject* found = FindListBox(child);
    g_object_unref(child);  // the widget keeps its accessible alive
    if (found != nullptr) return found;
  }
  return nullptr;
}

std::optional<ShownList> ShownSuggestions() {
  std::optional<ShownList> shown;
  GList* tops = gtk_window_list_toplevels();
  for (GList* top = tops; top != nullptr && !shown; top = top->next) {
    GtkWidget* window = GTK_WIDGET(top->data);
    if (gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP ||
        !gtk_widget_get_visible(window) || !gtk_widget_get_realized(window)) {
      continue;
    }
    AtkObject* list = FindListBox(gtk_widget_get_accessible(window));
    if (list == nullptr) continue;
    shown.emplace();
    shown->list = list;
    const char* name = atk_object_get_name(list);
    EXPECT_STREQ(name ? name : "", "Suggestions");
    for (int i = 0; i < atk_object_get_n_accessible_children(list); ++i) {
      AtkObject* row = atk_object_ref_accessible_child(list, i);
      g_object_unref(row);
      AtkStateSet* states = atk_object_ref_state_set(row);
      if (!atk_state_set_contains_state(states, ATK_STATE_VISIBLE)) {
        g_object_unref(states);
        continue;
      }
      EXPECT_EQ(atk_object_get_role(row), ATK_ROLE_LIST_ITEM);
      if (atk_state_set_contains_state(states, ATK_STATE_SELECTED)) {
        shown->selected = static_cast<int>(shown->items.size());
      }
      g_object_unref(states);
      const char* item = atk_object_get_name(row);
      shown->items.push_back(item ? item : "");
      shown->rows.push_back(row);
    }
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(window), &x, &y);
    shown->screen = wxRect(x, y, gtk_widget_get_allocated_width(window),
                           gtk_widget_get_allocated_height(window));
  }
  g_list_free(tops);
  return shown;
}

bool SuggestionsShown() { return ShownSuggestions().has_value(); }

// The addresses as the history holds them, oldest first; "exa" offers, in
// order, the three whose host it begins (most recent first), then the one
// holding it elsewhere.
const Addresses kHistory = {
    "http://example.org/",
    "http://example.net/a",
    "http://a.test/?q=exa",
    "http://example.net/a",
    "",
    "http://exam.test/",
};
const Addresses kExaOffers = {"http://exam.test/", "http://example.net/a", "http://example.org/",
                              "http://a.test/?q=exa"};

class CompletionTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ASSERT_TRUE(WaitFor([this] { return windows.main->IsShownOnScreen(); }));
  }

  // Puts kHistory in the history (a Go adds to it), empties the box, gives
  // it the focus and types text with the keyboard; waits for the drop-down.
  std::optional<ShownList> TypeInto(wxTextCtrl* box, const char* text) {
    browser_state.history = kHistory;
    FocusForTyping(box);
    box->ChangeValue("");
    sim_.Text(text);
    WaitFor([] { return SuggestionsShown(); });
    return ShownSuggestions();
  }
  void Press(int key, int modifiers = wxMOD_NONE) {
    sim_.Char(key, modifiers);
    PumpEvents();
  }
  // The browser window's boxes: the row's at level 1, the header's at level 2.
  wxTextCtrl* BrowserBoxAtLevel(int level) {
    windows.browser->Show();
    while (browser_state.interface_level > level) {
      FindMenuItem(windows.main->PopupMenu(), {"Minska interface"})->Click();
    }
    PumpEvents();
    wxTextCtrl* box = AddressBox(windows.browser, level == 1 ? 0 : 1);
    WaitFor([box] { return box->IsShownOnScreen(); });
    return box;
  }
  void ClickAt(wxPoint point) {
    sim_.MouseMove(point);
    PumpEvents();
    sim_.MouseClick();
    PumpEvents();
  }

  wxUIActionSimulator sim_;
};

TEST_F(CompletionTest, TypingOffersUnderTheBoxWhileTheBoxKeepsTheFocus) {
  wxTextCtrl* box = AddressBox(windows.main);
  std::optional<ShownList> shown = TypeInto(box, "exa");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->items, kExaOffers);
  EXPECT_EQ(shown->selected, -1) << "nothing is chosen until Down";
  const wxRect under = box->GetScreenRect();
  EXPECT_EQ(shown->screen.GetTopLeft(), wxPoint(under.x, under.GetBottom() + 1));
  EXPECT_EQ(shown->screen.width, under.width);

  // The box has kept the keyboard: the next keys are typed on, and narrow
  // the offers.
  EXPECT_EQ(wxWindow::FindFocus(), box);
  sim_.Text("m.");
  EXPECT_TRUE(WaitFor([] {
    const std::optional<ShownList> now = ShownSuggestions();
    return now && now->items == Addresses{"http://exam.test/"};
  }));
  EXPECT_EQ(box->GetValue(), "exam.");
  EXPECT_EQ(wxWindow::FindFocus(), box);

  // Text that nothing in the history holds: no list.
  sim_.Text("zz");
  EXPECT_TRUE(WaitFor([] { return !SuggestionsShown(); }));
  EXPECT_EQ(box->GetValue(), "exam.zz");
  EXPECT_TRUE(browser_->calls.empty());
}

// Down and Up move, Enter goes to the chosen offer (nothing else goes: not
// the release of Enter in the main window); with nothing chosen Enter goes
// to the typed text as without the list. In each of the three boxes.
TEST_F(CompletionTest, DownUpAndEnterGoToTheChosenOfferInEveryBox) {
  const struct {
    const char* keys;  // d: Down, u: Up
    std::string goes_to;
  } rows[] = {
      {"d", kExaOffers[0]},      {"dd", kExaOffers[1]}, {"ddu", kExaOffers[0]},
      {"dddddd", kExaOffers[3]}, {"du", "exa"},         {"", "exa"},
  };
  const struct {
    const char* name;
    int level;  // of the browser window's box; -1: the main window's
  } boxes[] = {{"main window", -1}, {"browser window's header", 2}, {"browser window's row", 1}};
  for (const auto& place : boxes) {
    wxTextCtrl* box = place.level < 0 ? AddressBox(windows.main) : BrowserBoxAtLevel(place.level);
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(place.name) + ", keys \"" + row.keys + "\"");
      ASSERT_TRUE(TypeInto(box, "exa"));
      browser_->calls.clear();
      for (const char* key = row.keys; *key; ++key) Press(*key == 'd' ? WXK_DOWN : WXK_UP);
      EXPECT_EQ(wxWindow::FindFocus(), box);
      Press(WXK_RETURN);
      EXPECT_EQ(browser_->calls, Addresses{"Navigate " + row.goes_to});
      EXPECT_FALSE(SuggestionsShown());
      EXPECT_EQ(browser_state.history.back(), row.goes_to) << "Go keeps it in the history";
    }
  }
}

// In the main window's box the next Escape undoes the typing first (the box
// shows what it held before), as a load's end would.
TEST_F(CompletionTest, EscapeClosesTheListAndLeavesTheBoxThenStopsAsEver) {
  for (int level : {-1, 1}) {
    SCOPED_TRACE(level);
    wxTextCtrl* box = level < 0 ? AddressBox(windows.main) : BrowserBoxAtLevel(level);
    ASSERT_TRUE(TypeInto(box, "exa"));
    browser_->calls.clear();
    Press(WXK_DOWN);
    Press(WXK_ESCAPE);
    EXPECT_FALSE(SuggestionsShown());
    EXPECT_EQ(box->GetValue(), "exa");
    EXPECT_EQ(wxWindow::FindFocus(), box);
    EXPECT_TRUE(browser_->calls.empty()) << "the Escape that closes the list stops nothing";
    const std::string goes_to = level < 0 ? "http://" : "exa";
    if (level < 0) {
      Press(WXK_ESCAPE);
      EXPECT_EQ(box->GetValue(), goes_to);
      EXPECT_TRUE(browser_->calls.empty()) << "the Escape that undoes the typing stops nothing";
    }
    Press(WXK_ESCAPE);
    EXPECT_EQ(browser_->calls, Addresses{"Stop"});
    Press(WXK_RETURN);
    EXPECT_EQ(browser_->calls, (Addresses{"Stop", "Navigate " + goes_to}));
  }
}

TEST_F(CompletionTest, AClickElsewhereClosesTheListAndReachesWhatItWasOn) {
  ASSERT_TRUE(TypeInto(AddressBox(windows.main), "exa"));
  browser_->calls.clear();
  // The Go picture, beside the box (the list covers what is below it).
  platform::Picture* go = FindPicture(windows.main, "Go");
  ASSERT_NE(go, nullptr);
  ClickAt(windows.main->Surface()->ClientToScreen(go->Bounds().GetPosition() +
                                                  go->Bounds().GetSize() / 2));
  EXPECT_FALSE(SuggestionsShown());
  EXPECT_EQ(browser_->calls, Addresses{"Navigate exa"})
      << "the click was not eaten, and Go read the box as typed";

  // In the browser window, a click on one of its buttons.
  wxTextCtrl* row_box = BrowserBoxAtLevel(1);
  ASSERT_TRUE(TypeInto(row_box, "exa"));
  browser_->calls.clear();
  wxButton* stop = FindControl<wxButton>(windows.browser, "X");
  ASSERT_NE(stop, nullptr);
  ClickAt(stop->GetScreenRect().GetPosition() + stop->GetSize() / 2);
  EXPECT_FALSE(SuggestionsShown());
  EXPECT_EQ(browser_->calls, Addresses{"Stop"});
  EXPECT_EQ(row_box->GetValue(), "exa");
}

TEST_F(CompletionTest, AClickOnAnOfferGoesToIt) {
  std::optional<ShownList> shown = TypeInto(AddressBox(windows.main), "exa");
  ASSERT_TRUE(shown);
  browser_->calls.clear();
  int x = 0, y = 0, width = 0, height = 0;
  atk_component_get_extents(ATK_COMPONENT(shown->rows.at(1)), &x, &y, &width, &height,
                            ATK_XY_SCREEN);
  ASSERT_GT(height, 0);
  ClickAt(wxPoint(x + width / 2, y + height / 2));
  EXPECT_EQ(browser_->calls, Addresses{"Navigate " + kExaOffers[1]});
  EXPECT_FALSE(SuggestionsShown());
  EXPECT_EQ(AddressBox(windows.main)->GetValue(), kExaOffers[1]);
}

// A load that ends while the user types in the main window's box leaves the
// typed text and its list; Escape closes the list, then puts the page's
// address back, selected, then stops. An address the program puts into the
// box (Escape's, a load's) is not typing: it offers nothing.
TEST_F(CompletionTest, ALoadEndingWhileTheUserTypesKeepsTheTextAndItsList) {
  wxTextCtrl* box = AddressBox(windows.main);
  ASSERT_TRUE(TypeInto(box, "exa"));
  browser_->calls.clear();
  browser_->FinishDownload(L"http://example.org/", L"Example");
  PumpEvents();
  EXPECT_EQ(box->GetValue(), "exa");
  std::optional<ShownList> shown = ShownSuggestions();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->items, kExaOffers);

  Press(WXK_ESCAPE);
  EXPECT_FALSE(SuggestionsShown());
  EXPECT_EQ(box->GetValue(), "exa");
  Press(WXK_ESCAPE);
  EXPECT_EQ(box->GetValue(), "http://example.org/");
  long from = 0, to = 0;
  box->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, box->GetLastPosition());
  EXPECT_FALSE(SuggestionsShown());
  EXPECT_TRUE(browser_->calls.empty());
  Press(WXK_ESCAPE);
  EXPECT_EQ(browser_->calls, Addresses{"Stop"});

  browser_->FinishDownload(L"http://example.net/a", L"Example");
  PumpEvents();
  EXPECT_EQ(box->GetValue(), "http://example.net/a") << "nothing typed since";
  EXPECT_FALSE(SuggestionsShown());
}

// What the box's 8-bit text cannot hold is looked for as Go sends it.
TEST_F(CompletionTest, TypedCharactersBeyond1252FindTheirEncodedEntries) {
  browser_state.history = {"http://a.test/%E6%97%A5%E6%9C%AC", "http://b.test/??"};
  wxTextCtrl* box = AddressBox(windows.main);
  FocusForTyping(box);
  // As an input method commits its text: in a key's press.
  wxKeyEvent key_down(wxEVT_KEY_DOWN);
  key_down.m_keyCode = 'A';
  box->GetEventHandler()->SafelyProcessEvent(key_down);
  box->SetValue(wxString::FromUTF8("\u65e5\u672c"));
  ASSERT_TRUE(WaitFor([] { return SuggestionsShown(); }));
  EXPECT_EQ(ShownSuggestions()->items, Addresses{"http://a.test/%E6%97%A5%E6%9C%AC"});
}

// A row shows its entry without control characters, and an entry too long
// for the list its start and end; the list stays as wide as the box and on
// the screen. A screen reader reads the whole entry, control characters left
// out, and Enter goes to the entry itself.
TEST_F(CompletionTest, ALongEntryShowsElidedWithinTheListAndNoControlCharacters) {
  const std::string long_entry = "http://long.test/" + std::string(3000, 'x') + "/end";
  const std::string control_entry = "http://ctl.test/a\tb\x1b[2Jc\x7f";
  browser_state.history = {long_entry, control_entry};
  wxTextCtrl* box = AddressBox(windows.main);
  FocusForTyping(box);
  box->ChangeValue("");
  sim_.Text(".test");
  ASSERT_TRUE(WaitFor([] { return SuggestionsShown(); }));
  const std::optional<ShownList> shown = ShownSuggestions();
  EXPECT_EQ(shown->items, (Addresses{"http://ctl.test/ab[2Jc", long_entry}));
  EXPECT_EQ(shown->screen.width, box->GetScreenRect().width);
  EXPECT_TRUE(wxDisplay(box).GetGeometry().Contains(shown->screen)) << shown->screen.x;
  const std::vector<std::string> texts = {"http://ctl.test/ab[2Jc", long_entry};
  for (size_t i = 0; i < shown->rows.size(); ++i) {
    SCOPED_TRACE(i);
    GtkWidget* row = gtk_accessible_get_widget(GTK_ACCESSIBLE(shown->rows[i]));
    GtkLabel* label = GTK_LABEL(gtk_bin_get_child(GTK_BIN(row)));
    EXPECT_STREQ(gtk_label_get_text(label), texts[i].c_str());
    EXPECT_EQ(gtk_label_get_ellipsize(label), PANGO_ELLIPSIZE_MIDDLE);
    EXPECT_EQ(pango_layout_is_ellipsized(gtk_label_get_layout(label)), i == 1);
  }
  browser_->calls.clear();
  Press(WXK_DOWN);
  Press(WXK_RETURN);
  EXPECT_EQ(browser_->calls, Addresses{"Navigate http://ctl.test/a\tb\x1b[2Jc\x7f"});
}

// Under the anchor and as wide as it, moved onto the screen, and above the
// anchor where only there it fits.
TEST(DropDownBoundsTest, TheListStaysOnTheScreen) {
  const wxRect screen(0, 0, 1280, 1024);
  const struct {
    const char* case_name;
    wxRect anchor;
    int height;
    wxRect bounds;
  } rows[] = {
      {"under the anchor", {317, 156, 329, 19}, 200, {317, 175, 329, 200}},
      {"past the right edge", {1100, 156, 329, 19}, 200, {951, 175, 329, 200}},
      {"past the left edge", {-50, 156, 329, 19}, 200, {0, 175, 329, 200}},
      {"wider than the screen", {-10, 156, 1500, 19}, 200, {0, 175, 1280, 200}},
      {"too low for it", {317, 900, 329, 19}, 200, {317, 700, 329, 200}},
      {"just fitting below", {317, 805, 329, 19}, 200, {317, 824, 329, 200}},
      {"too tall for either side, more room below", {317, 300, 329, 19}, 900, {317, 319, 329, 900}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.case_name);
    EXPECT_EQ(platform::DropDownBounds(row.anchor, row.height, screen), row.bounds);
  }
  EXPECT_EQ(platform::DropDownBounds({2000, 10, 300, 20}, 100, {1280, 0, 1024, 768}),
            wxRect(2000, 30, 300, 100))
      << "a second screen's own coordinates";
}

// A screen reader finds the list by its name and role, its offers as items,
// and the box as the control that drives it.
TEST_F(CompletionTest, AScreenReaderReadsTheListAndItsOffers) {
  wxTextCtrl* box = AddressBox(windows.main);
  std::optional<ShownList> shown = TypeInto(box, "exa");
  ASSERT_TRUE(shown);
  EXPECT_EQ(atk_object_get_role(shown->list), ATK_ROLE_LIST_BOX);
  EXPECT_STREQ(atk_object_get_name(shown->list), "Suggestions");
  EXPECT_EQ(shown->items, kExaOffers);
  AtkRelationSet* relations =
      atk_object_ref_relation_set(gtk_widget_get_accessible(box->GetHandle()));
  AtkRelation* controls =
      atk_relation_set_get_relation_by_type(relations, ATK_RELATION_CONTROLLER_FOR);
  ASSERT_NE(controls, nullptr);
  GPtrArray* targets = atk_relation_get_target(controls);
  ASSERT_EQ(targets->len, 1u);
  EXPECT_EQ(g_ptr_array_index(targets, 0), shown->list);
  g_object_unref(relations);

  Press(WXK_DOWN);
  Press(WXK_DOWN);
  EXPECT_EQ(ShownSuggestions()->selected, 1) << "the chosen offer reads as selected";
}

}  // namespace
