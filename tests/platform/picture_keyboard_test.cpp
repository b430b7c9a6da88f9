// Picture buttons reached with the keyboard, under the real toolkit and real
// keys: Tab and Shift+Tab go through a surface's child windows and its
// picture buttons in one order, wrapping round the window; the button the
// keyboard is on is focused on the accessibility tree, Space or Enter clicks
// it as the mouse does, and it is drawn with a focus mark while its window is
// active.
#include <atk/atk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "support/accessible_states.h"
#include "support/foreign_windows.h"
#include "support/wait.h"

namespace {

AtkObject* AccessibleNamed(AtkObject* parent, const std::string& name) {
  for (gint i = 0; i < atk_object_get_n_accessible_children(parent); ++i) {
    AtkObject* child = atk_object_ref_accessible_child(parent, i);
    g_object_unref(child);  // the surface keeps its pictures' objects
    const char* child_name = atk_object_get_name(child);
    if (child_name != nullptr && name == child_name) return child;
  }
  return nullptr;
}

// A window holding a box above four picture buttons and a box below: the
// keyboard order holds the four before the lower box; one is hidden and one
// lies under a child window, so no click reaches either.
class PictureKeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "keyboard", wxPoint(40, 40), wxSize(400, 200));
    surface_ = new platform::GraphicSurface(frame_);
    first_ = new wxTextCtrl(surface_, wxID_ANY, "", wxPoint(5, 5), wxSize(200, 25));
    for (const char* name : {"One", "Hidden", "Covered", "Two"}) {
      const wxRect bounds(10 + 90 * int(buttons_.size()), 50, 75, 21);
      buttons_.push_back(surface_->AddPictureButton(
          bounds, name, Face(), [this, name] { runs_.push_back(std::string("click ") + name); }));
      buttons_.back()->OnMouseDown = [this](platform::MouseButton) { runs_.push_back("down"); };
      buttons_.back()->OnMouseUp = [this](platform::MouseButton) { runs_.push_back("up"); };
    }
    buttons_[1]->SetVisible(false);
    // Over "Covered"; a label, which the keyboard does not stop at.
    new wxStaticText(surface_, wxID_ANY, "cover", wxPoint(185, 45), wxSize(60, 30),
                     wxST_NO_AUTORESIZE);
    last_ = new wxTextCtrl(surface_, wxID_ANY, "", wxPoint(5, 100), wxSize(200, 25));
    surface_->SetKeyboardOrder(buttons_, last_);
    frame_->Show();
    ASSERT_TRUE(WaitFor([this] { return surface_->IsShownOnScreen(); }));
    FocusForTyping(first_);
    tree_ = gtk_widget_get_accessible(surface_->GetHandle());
    for (const char* name : {"One", "Two"}) {
      g_signal_connect(AccessibleNamed(tree_, name), "state-change::focused",
                       G_CALLBACK(RecordFocus), &focus_events_);
    }
  }
  void TearDown() override {
    for (const char* name : {"One", "Two"}) {
      g_signal_handlers_disconnect_by_data(AccessibleNamed(tree_, name), &focus_events_);
    }
    frame_->Destroy();
    PumpEvents();
  }

  // A face of one colour, so a focus mark over it shows in its pixels.
  static wxBitmap Face() {
    wxImage image(75, 21);
    image.SetRGB(wxRect(0, 0, 75, 21), 0x80, 0x80, 0x80);
    return wxBitmap(image);
  }
  static void RecordFocus(AtkObject* object, const gchar*, gboolean focused,
                          std::vector<std::string>* events) {
    events->push_back(std::string(atk_object_get_name(object)) + (focused ? " focused" : " left"));
  }

  void Press(int key, int modifiers = wxMOD_NONE) {
    sim_.Char(key, modifiers);
    PumpEvents();
  }
  // Where the keyboard is: "first", "last", a picture button's name, or "?".
  std::string KeyboardOn() const {
    wxWindow* focus = wxWindow::FindFocus();
    if (focus == first_) return "first";
    if (focus == last_) return "last";
    if (focus == surface_ && surface_->FocusedPicture() != nullptr) {
      return surface_->FocusedPicture()->Name();
    }
    return "?";
  }
  // The names of the picture buttons focused on the accessibility tree.
  std::vector<std::string> FocusedOnTree() const {
    std::vector<std::string> focused;
    for (const char* name : {"One", "Hidden", "Covered", "Two"}) {
      if (HasState(AccessibleNamed(tree_, name), ATK_STATE_FOCUSED)) focused.push_back(name);
    }
    return focused;
  }

  wxFrame* frame_;
  platform::GraphicSurface* surface_;
  wxTextCtrl* first_;
  wxTextCtrl* last_;
  std::vector<platform::Picture*> buttons_;
  AtkObject* tree_ = nullptr;
  std::vector<std::string> runs_;
  std::vector<std::string> focus_events_;
  wxUIActionSimulator sim_;
};

TEST_F(PictureKeyboardTest, TabAndShiftTabGoThroughBoxesAndReachableButtonsInOrderAndWrap) {
  for (const char* name : {"One", "Hidden", "Covered", "Two"}) {
    EXPECT_TRUE(HasState(AccessibleNamed(tree_, name), ATK_STATE_FOCUSABLE)) << name;
  }
  const struct {
    int modifiers;
    const char* lands_on;
  } steps[] = {
      {wxMOD_NONE, "One"},   {wxMOD_NONE, "Two"},  {wxMOD_NONE, "last"}, {wxMOD_NONE, "first"},
      {wxMOD_SHIFT, "last"}, {wxMOD_SHIFT, "Two"}, {wxMOD_SHIFT, "One"}, {wxMOD_SHIFT, "first"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i) + " to " + steps[i].lands_on);
    Press(WXK_TAB, steps[i].modifiers);
    ASSERT_EQ(KeyboardOn(), steps[i].lands_on);
    const std::string on = steps[i].lands_on;
    EXPECT_EQ(FocusedOnTree(), on == "first" || on == "last" ? std::vector<std::string>{}
                                                             : std::vector<std::string>{on});
  }
  // A screen reader hears each button as the keyboard comes to it.
  EXPECT_EQ(focus_events_,
            (std::vector<std::string>{"One focused", "One left", "Two focused", "Two left",
                                      "Two focused", "Two left", "One focused", "One left"}));
  EXPECT_TRUE(runs_.empty()) << "moving the focus presses nothing";
}

TEST_F(PictureKeyboardTest, SpaceOrEnterClicksTheFocusedButtonAsTheMouseDoes) {
  Press(WXK_SPACE);
  EXPECT_TRUE(runs_.empty()) << "a space typed into the box";
  EXPECT_EQ(first_->GetValue(), " ");
  Press(WXK_TAB);
  ASSERT_EQ(KeyboardOn(), "One");
  const struct {
    int key;
    int modifiers;
    std::vector<std::string> runs;
  } keys[] = {
      {WXK_SPACE, wxMOD_NONE, {"down", "click One", "up"}},
      {WXK_RETURN, wxMOD_NONE, {"down", "click One", "up"}},
      {WXK_NUMPAD_ENTER, wxMOD_NONE, {"down", "click One", "up"}},
      {'X', wxMOD_NONE, {}},
      {WXK_SPACE, wxMOD_CONTROL, {}},
  };
  for (const auto& row : keys) {
    SCOPED_TRACE(row.key);
    runs_.clear();
    Press(row.key, row.modifiers);
    EXPECT_EQ(runs_, row.runs);
    EXPECT_EQ(KeyboardOn(), "One");
  }
}

TEST_F(PictureKeyboardTest, TheFocusMarkShowsOnTheButtonWhileItsWindowIsActive) {
  ForeignWindows screen;
  const unsigned long window = screen.Find(getpid(), "keyboard");
  ASSERT_NE(window, 0u);
  const wxRect window_rect = screen.ScreenRect(window);
  wxRect one = buttons_[0]->Bounds();
  one.SetPosition(surface_->ClientToScreen(one.GetPosition()) - window_rect.GetPosition());
  // Around the button and in it, the pixels that differ from the picture
  // without the focus: the mark lies inside the button.
  const wxRect around = wxRect(one).Inflate(8);
  const std::vector<unsigned long> unfocused = screen.Picture(window);
  ASSERT_EQ(unfocused.size(), size_t(window_rect.width) * window_rect.height);
  const auto marked = [&] {
    const std::vector<unsigned long> now = screen.Picture(window);
    int inside = 0, outside = 0;
    for (size_t i = 0; i < now.size() && i < unfocused.size(); ++i) {
      const wxPoint at(int(i % window_rect.width), int(i / window_rect.width));
      if (now[i] == unfocused[i] || !around.Contains(at)) continue;
      ++(one.Contains(at) ? inside : outside);
    }
    EXPECT_EQ(outside, 0);
    return inside > 0;
  };

  Press(WXK_TAB);
  ASSERT_EQ(KeyboardOn(), "One");
  EXPECT_TRUE(WaitFor(marked)) << "no mark on the focused button";
  // Another window takes the keyboard, then this one again (asked until the
  // window is there to take it).
  auto* other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(500, 40), wxSize(100, 100));
  other->Show();
  unsigned long other_window = 0;
  ASSERT_TRUE(WaitFor([&] { return (other_window = screen.Find(getpid(), "other")) != 0; }));
  ASSERT_TRUE(WaitFor([&] {
    screen.GiveKeyboard(other_window);
    return !frame_->IsActive();
  }));
  EXPECT_TRUE(WaitFor([&] { return !marked(); })) << "the mark stays on an inactive window";
  EXPECT_EQ(FocusedOnTree(), std::vector<std::string>{});
  ASSERT_TRUE(WaitFor([&] {
    screen.GiveKeyboard(window);
    return frame_->IsActive();
  }));
  other->Destroy();
  EXPECT_EQ(KeyboardOn(), "One");
  EXPECT_TRUE(WaitFor(marked)) << "the mark comes back with the window";
}

}  // namespace
