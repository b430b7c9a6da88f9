// The question box as its user meets it: on the screen, captioned like the
// message box, with the question and a button named for each answer on the
// accessibility tree; the keyboard and a screen reader's press answer it, and
// Escape gives the safe answer.
#include <atk/atk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "support/message_box.h"
#include "support/wait.h"

namespace {

// The open message box's toolkit window; nullptr when none is open.
GtkWidget* OpenBox() {
  GtkWidget* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* it = windows; it != nullptr; it = it->next) {
    GtkWidget* widget = GTK_WIDGET(it->data);
    if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_mapped(widget)) found = widget;
  }
  g_list_free(windows);
  return found;
}

struct Accessible {
  AtkRole role;
  std::string name;
  bool operator==(const Accessible&) const = default;
};
void PrintTo(const Accessible& accessible, std::ostream* out) {
  *out << atk_role_get_name(accessible.role) << " \"" << accessible.name << "\"";
}

// The box's objects that show, the box first (named for the kind of box);
// the button named `press` is pressed as a screen reader presses it.
std::vector<Accessible> ReadBox(const std::string& press = "") {
  AtkObject* box = gtk_widget_get_accessible(OpenBox());
  std::vector<Accessible> read = {{atk_object_get_role(box), atk_object_get_name(box)}};
  std::vector<AtkObject*> below = {box};
  while (!below.empty()) {
    AtkObject* object = below.back();
    below.pop_back();
    for (gint i = 0; i < atk_object_get_n_accessible_children(object); ++i) {
      AtkObject* child = atk_object_ref_accessible_child(object, i);
      g_object_unref(child);  // its widget keeps it
      AtkStateSet* states = atk_object_ref_state_set(child);
      const bool showing = atk_state_set_contains_state(states, ATK_STATE_SHOWING);
      g_object_unref(states);
      if (!showing) continue;
      const char* name = atk_object_get_name(child);
      read.push_back({atk_object_get_role(child), name != nullptr ? name : ""});
      if (read.back() == Accessible{ATK_ROLE_PUSH_BUTTON, press}) {
        atk_action_do_action(ATK_ACTION(child), 0);
      }
      below.push_back(child);
    }
  }
  return read;
}

bool Has(const std::vector<Accessible>& read, AtkRole role, const std::string& name) {
  return std::find(read.begin(), read.end(), Accessible{role, name}) != read.end();
}

// Answers the box once it is open: by a key the user presses, or by a
// screen reader's press of the named button (no key, no pointer).
class Answer : public wxTimer {
 public:
  Answer(int key, std::string pressed) : pressed_(std::move(pressed)) {
    if (pressed_.empty()) {
      key_.emplace(
          100, [this] { Read(""); }, key);
    } else {
      Start(50);
    }
  }
  void Notify() override {
    if (OpenBox() == nullptr) return;
    Stop();
    Read(pressed_);
  }

  std::string caption;
  std::vector<Accessible> read;

 private:
  void Read(const std::string& press) {
    caption = gtk_window_get_title(GTK_WINDOW(OpenBox()));
    read = ReadBox(press);
  }
  std::string pressed_;
  std::optional<DelayedEnter> key_;
};

TEST(QuestionBoxTest, NamesItsAnswersAndEscapeGivesTheSafeOne) {
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 0), wxSize(300, 200));
  owner->Show();
  ASSERT_TRUE(WaitFor([owner] { return owner->IsShownOnScreen(); }));
  const std::string question = "127.0.0.1 wants to download several files.";
  const struct {
    const char* way;
    int key;
    std::string pressed;
    bool answer;
  } kWays[] = {
      {"Escape", WXK_ESCAPE, "", false},
      {"Enter on the default button", WXK_RETURN, "", false},
      {"a screen reader presses Allow", 0, "Allow", true},
  };
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.way);
    Answer answer(way.key, way.pressed);
    EXPECT_EQ(platform::Ask(question, "Allow", "Deny"), way.answer);
    ASSERT_FALSE(answer.read.empty()) << "the box never showed";
    EXPECT_EQ(answer.caption, wxTheApp->GetAppName().ToStdString());
    // The toolkit's message box is an alert: screen readers read it out as it opens.
    EXPECT_EQ(answer.read.front(), (Accessible{ATK_ROLE_ALERT, "Question"}));
    EXPECT_TRUE(Has(answer.read, ATK_ROLE_LABEL, question)) << "the question is not read";
    for (const char* button : {"Allow", "Deny"}) {
      EXPECT_TRUE(Has(answer.read, ATK_ROLE_PUSH_BUTTON, button)) << button;
    }
    EXPECT_TRUE(WaitFor([] { return OpenBox() == nullptr; })) << "the box stays open";
  }
  owner->Destroy();
}

}  // namespace
