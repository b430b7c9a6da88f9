// Find in page on the real engine and a loopback page: how many matches each
// text has, whatever the letters' case, which match the keys go to (wrapping
// around at either end), counted again as the page adds matches, a new page
// closing the row, and the row opened again on it.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

using engine_test::EngineFaultsTest;

constexpr char kFruitPage[] =
    "<html><head><title>Fruit</title></head><body>"
    "<p id='pear1'>pear</p><p id='banana'>one banana</p><p id='pear2'>Pear jam</p>"
    "<p id='apple1'>\xc3\x84pple</p><p id='pear3'>PEAR</p><p id='apple2'>gr\xc3\xb6n "
    "\xc3\xa4pple</p>"
    "</body></html>";

class FindWebKitTest : public EngineFaultsTest {
 protected:
  wxTextCtrl* Field() { return FindControl<wxTextCtrl>(windows.browser, "Find"); }
  std::string Counter() {
    wxStaticText* counter = OnlyControl<wxStaticText>(windows.browser);
    return counter != nullptr ? counter->GetLabel().ToStdString() : "(no counter)";
  }
  // The element that holds the match the engine selected.
  std::string SelectedMatch() {
    return Evaluate(
        "(function () { const s = window.getSelection();"
        "  return s.rangeCount ? s.toString() + ' in ' + s.anchorNode.parentElement.id : '' })()");
  }
  bool Shows(const std::string& counter, const std::string& selected) {
    std::string seen_counter, seen_selected;
    const bool shown = WaitFor(
        [&] {
          seen_counter = Counter();
          seen_selected = SelectedMatch();
          return seen_counter == counter && seen_selected == selected;
        },
        10000);
    if (!shown) ADD_FAILURE() << "counter \"" << seen_counter << "\", selected " << seen_selected;
    return shown;
  }
  void Press(int key, int modifiers = wxMOD_NONE) {
    sim_.Char(key, modifiers);
    PumpEvents();
  }
  void Type(const char* text) {
    sim_.Text(text);
    PumpEvents();
  }

  wxUIActionSimulator sim_;
};

TEST_F(FindWebKitTest, MatchesAreCountedWhateverTheirCaseAndTheKeysWrapAround) {
  LoopbackHttpServer server;
  server.Serve("/fruit.html", kFruitPage);
  server.Serve("/other.html",
               "<html><head><title>Other</title></head><body>"
               "<p id='apple3'>\xc3\xa4pple</p></body></html>");
  TypeAndGo(server.Url("/fruit.html"));
  ASSERT_TRUE(CaptionIs("Fruit [Done]"));

  // Ctrl+F in the main window opens the browser window's row.
  FocusForTyping(AddressBox(windows.main));
  Press('F', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == Field(); }));

  struct Step {
    int modifiers;  // of Enter
    const char* counter;
    const char* selected;
  };
  const struct {
    const char* text;  // UTF-8
    const char* counter;
    const char* selected;
    std::vector<Step> steps;
  } rows[] = {
      {"kiwi", "Not found", "", {}},
      {"banana", "1 of 1", "banana in banana", {{wxMOD_NONE, "1 of 1", "banana in banana"}}},
      {"PEAR",
       "1 of 3",
       "pear in pear1",
       {{wxMOD_NONE, "2 of 3", "Pear in pear2"},
        {wxMOD_NONE, "3 of 3", "PEAR in pear3"},
        {wxMOD_NONE, "1 of 3", "pear in pear1"},
        {wxMOD_SHIFT, "3 of 3", "PEAR in pear3"},
        {wxMOD_SHIFT, "2 of 3", "Pear in pear2"}}},
      {"\xc3\xa4pple",
       "1 of 2",
       "\xc3\x84pple in apple1",
       {{wxMOD_NONE, "2 of 2", "\xc3\xa4pple in apple2"},
        {wxMOD_NONE, "1 of 2", "\xc3\x84pple in apple1"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // Each search starts at the top, whatever match the last one left selected.
    Field()->SetValue(wxString::FromUTF8(row.text));
    if (!Shows(row.counter, row.selected)) continue;
    for (size_t i = 0; i < row.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      Press(WXK_RETURN, row.steps[i].modifiers);
      if (!Shows(row.steps[i].counter, row.steps[i].selected)) break;
    }
  }
  EXPECT_TRUE(messages_.empty());

  // The page adds matches after the last: each step counts them again, up to
  // where counting stops.
  Evaluate(
      "for (let i = 0; i < 40; i++) document.body.insertAdjacentHTML('beforeend', "
      "'<p id=more>\xc3\xa4pple</p>'); 'added'");
  Press(WXK_RETURN);
  Shows("2 of 42", "\xc3\xa4pple in apple2");
  Evaluate(
      "document.body.insertAdjacentHTML('beforeend', "
      "'<p id=more>' + '\xc3\xa4pple '.repeat(1000) + '</p>'); 'added'");
  Press(WXK_RETURN);
  Shows("3 of 1000+", "\xc3\xa4pple in more");

  // A new page closes the row.
  TypeAndGo(server.Url("/other.html"));
  ASSERT_TRUE(CaptionIs("Other [Done]"));
  EXPECT_FALSE(Field()->IsShownOnScreen());

  // Opened again, the row has its text selected, and leaves the page as it
  // is (the page selecting a match would take the desktop's primary
  // selection and the field's with it); typing replaces the text.
  FocusForTyping(AddressBox(windows.main));
  Press('F', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == Field(); }));
  // A script run in the page answers after whatever the row asked of it before.
  EXPECT_EQ(SelectedMatch(), "");
  PumpEvents();
  long from = -1, to = -1;
  Field()->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 5) << "the old text is selected";
  Type("pear");
  EXPECT_EQ(Field()->GetValue(), "pear");
  Shows("Not found", "");
}

}  // namespace
