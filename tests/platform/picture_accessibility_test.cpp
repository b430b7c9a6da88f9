// Pictures on the accessibility tree, read through the toolkit's own ATK
// objects: a picture with a command is a push button whose action clicks it,
// a picture that shows a value is a progress bar that follows it, and the
// rest (backgrounds) stay out.
#include <atk/atk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/errors.h"
#include "platform/graphics.h"
#include "support/accessible_states.h"
#include "support/wait.h"

namespace {

std::vector<AtkObject*> Children(AtkObject* parent) {
  std::vector<AtkObject*> children;
  for (gint i = 0; i < atk_object_get_n_accessible_children(parent); ++i) {
    AtkObject* child = atk_object_ref_accessible_child(parent, i);
    children.push_back(child);
    g_object_unref(child);  // the surface keeps its pictures' objects
  }
  return children;
}

TEST(PictureAccessibilityTest, ActingPicturesAreButtonsAndValuesProgressBars) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "pictures", wxDefaultPosition, wxSize(300, 200));
  auto* surface = new platform::GraphicSurface(frame);
  surface->AddPicture(wxRect(0, 0, 300, 200), "Background");
  std::vector<std::string> runs;
  platform::Picture* go = surface->AddPictureButton(wxRect(10, 10, 75, 21), "Go", wxBitmap(75, 21),
                                                    [&runs] { runs.push_back("click"); });
  go->OnMouseDown = [&runs](platform::MouseButton) { runs.push_back("down"); };
  go->OnMouseUp = [&runs](platform::MouseButton) { runs.push_back("up"); };
  platform::Picture* failing =
      surface->AddPictureButton(wxRect(100, 10, 75, 21), "Stop", wxBitmap(75, 21),
                                [] { throw platform::Exception("travel failed"); });
  failing->OnMouseUp = [&runs](platform::MouseButton) { runs.push_back("up after failure"); };
  platform::Picture* pointer = surface->AddPicture(wxRect(5, 40, 30, 20), "Progress");
  pointer->ShowValue(0, 100);
  frame->Show();
  ASSERT_TRUE(WaitFor([surface] { return surface->IsShownOnScreen(); }));

  AtkObject* tree = gtk_widget_get_accessible(surface->GetHandle());
  const std::vector<AtkObject*> children = Children(tree);
  ASSERT_EQ(children.size(), 3u) << "the background stays out";
  const struct {
    const char* name;
    AtkRole role;
  } expected[] = {{"Go", ATK_ROLE_PUSH_BUTTON},
                  {"Stop", ATK_ROLE_PUSH_BUTTON},
                  {"Progress", ATK_ROLE_PROGRESS_BAR}};
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_STREQ(atk_object_get_name(children[i]), expected[i].name);
    EXPECT_EQ(atk_object_get_role(children[i]), expected[i].role);
    EXPECT_EQ(atk_object_get_parent(children[i]), tree);
    EXPECT_EQ(atk_object_get_index_in_parent(children[i]), gint(i));
    EXPECT_TRUE(HasState(children[i], ATK_STATE_SHOWING));
  }
  gint x, y, width, height;
  atk_component_get_extents(ATK_COMPONENT(children[0]), &x, &y, &width, &height, ATK_XY_SCREEN);
  const wxPoint screen = surface->ClientToScreen(wxPoint(10, 10));
  EXPECT_EQ(wxRect(x, y, width, height), wxRect(screen, wxSize(75, 21)));

  // The action runs a click from the event loop: down, the command, up.
  ASSERT_TRUE(atk_action_do_action(ATK_ACTION(children[0]), 0));
  EXPECT_TRUE(runs.empty()) << "not inside the bus's call";
  ASSERT_TRUE(WaitFor([&runs] { return runs.size() == 3; }));
  EXPECT_EQ(runs, (std::vector<std::string>{"down", "click", "up"}));
  // A failing command goes to the program's error report, as a click's does,
  // and skips the mouse-up.
  std::vector<std::string> reported;
  platform::SetExceptionHandler([&reported](const std::string& m) { reported.push_back(m); });
  runs.clear();
  ASSERT_TRUE(atk_action_do_action(ATK_ACTION(children[1]), 0));
  ASSERT_TRUE(WaitFor([&reported] { return !reported.empty(); }));
  EXPECT_NE(reported[0].find("travel failed"), std::string::npos) << reported[0];
  EXPECT_TRUE(runs.empty());
  platform::SetExceptionHandler(nullptr);

  // The progress bar follows the picture's value.
  pointer->ShowValue(42, 100);
  gdouble value = 0;
  atk_value_get_value_and_text(ATK_VALUE(children[2]), &value, nullptr);
  EXPECT_EQ(value, 42);
  AtkRange* range = atk_value_get_range(ATK_VALUE(children[2]));
  EXPECT_EQ(atk_range_get_upper_limit(range), 100);
  atk_range_free(range);

  // A hidden picture is not showing and cannot be pressed.
  go->SetVisible(false);
  EXPECT_FALSE(HasState(children[0], ATK_STATE_SHOWING));
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(children[0]), 0));

  // Objects a reader still holds outlive the surface without reaching it.
  AtkObject* held = ATK_OBJECT(g_object_ref(children[0]));
  frame->Destroy();
  PumpEvents();
  EXPECT_TRUE(HasState(held, ATK_STATE_DEFUNCT));
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(held), 0));
  g_object_unref(held);
}

}  // namespace
