// setup's window driven with the real mouse: the first page, "Next >>", "OK",
// the boxes it shows and the end of setup after the final one.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <optional>

#include "platform/dialogs.h"
#include "setup/Install.h"
#include "setup/SetupWindow.h"
#include "setup_files.h"
#include "support/temp_folder.h"
#include "support/wait.h"

namespace {

namespace fs = std::filesystem;
using namespace setup_files;
using Lines = std::vector<std::string>;

const Lines kFirstLines = {"Ready to begin setup of Kelvorant beta 1.6!", "",
                           "Press OK to begin..."};

class SetupWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("setup");
    WriteDataFolder(folder_->Path());
    platform::SetMessageSink([this](const std::string& text) {
      boxes_.push_back(text);
      // What the window shows while the box is up.
      if (window_) lines_at_box_.push_back(window_->MemoLines());
    });
    OpenWindow();
  }
  void OpenWindow() {
    window_ = new SetupWindow();
    window_->Show();
    ASSERT_TRUE(WaitFor([this] { return window_->IsShownOnScreen(); }));
    window_->Raise();
    PumpEvents();
  }
  void TearDown() override {
    if (window_) window_->Destroy();
    PumpEvents();
    platform::SetMessageSink(nullptr);
    folder_.reset();
  }

  // A left click in the middle of the buttons' common rectangle.
  void ClickButtonPlace() {
    sim_.MouseMove(window_->OkButton()->GetScreenRect().GetPosition() + wxPoint(37, 12));
    PumpEvents();
    sim_.MouseClick();
    PumpEvents();
  }

  std::optional<TempFolder> folder_;
  wxWeakRef<SetupWindow> window_;
  std::vector<std::string> boxes_;
  std::vector<Lines> lines_at_box_;
  wxUIActionSimulator sim_;
};

TEST_F(SetupWindowTest, NextThenOkInstallsShowsTheFinalBoxAndEndsSetup) {
  EXPECT_EQ(window_->GetTitle(), "Kelvorant beta 1.6 setup");
  EXPECT_EQ(window_->PathLabel()->GetLabel(), "Select the path to install to:");
  EXPECT_EQ(window_->PathBox()->GetValue(), wxString(std::getenv("HOME")) + "/Kelvorant");
  EXPECT_FALSE(window_->Memo()->IsShown());
  EXPECT_EQ(window_->NextButton()->GetLabel(), "Next >>");
  EXPECT_EQ(window_->OkButton()->GetLabel(), "OK");
  EXPECT_EQ(window_->NextButton()->GetRect(), window_->OkButton()->GetRect());
  EXPECT_EQ(window_->OkButton()->GetRect(), wxRect(100, 280, 75, 25));

  const std::string path = (folder_->Path() / "Kelvorant").string();
  window_->PathBox()->SetValue(path);
  ClickButtonPlace();
  ASSERT_TRUE(WaitFor([this] { return window_->Memo()->IsShownOnScreen(); }));
  EXPECT_FALSE(window_->PathBox()->IsShown());
  EXPECT_FALSE(window_->NextButton()->IsShown());
  EXPECT_TRUE(window_->OkButton()->IsShown());
  EXPECT_EQ(window_->MemoLines(), kFirstLines);
  EXPECT_EQ(window_->Memo()->GetRect(), wxRect(0, 0, window_->GetClientSize().x, 249));
  EXPECT_TRUE(boxes_.empty());

  ClickButtonPlace();
  ASSERT_TRUE(WaitFor([this] { return !boxes_.empty(); }));
  EXPECT_EQ(boxes_,
            std::vector<std::string>{
                "Setup complete! Press OK to exit setup! The program is located in " + path});
  ASSERT_EQ(lines_at_box_.size(), 1u);
  const Lines& lines = lines_at_box_[0];
  ASSERT_EQ(lines.size(), 3u + 1 + 21);
  EXPECT_EQ(
      Lines(lines.begin(), lines.begin() + 5),
      (Lines{kFirstLines[0], kFirstLines[1], kFirstLines[2], "creating folders", "Kelvorant b16"}));
  EXPECT_EQ(lines.back(), "adding bookmark");
  EXPECT_TRUE(WaitFor([this] { return !window_; })) << "setup ends after the final box";
  EXPECT_EQ(ReadBytes(fs::path(path) / "config/intallpath.cfg"), Bytes(path.begin(), path.end()));
  EXPECT_EQ(ReadBytes(fs::path(path) / "Bookmarks/Kelvorant homepage.bkm"), PakBytes(20));
}

// With the keyboard alone: Tab from the path reaches "Next >>", never the
// "OK" beneath it, so Space shows the first page before anything is installed.
TEST_F(SetupWindowTest, TheKeyboardGoesThroughNextThenOkLikeTheMouse) {
  const fs::path path = folder_->Path() / "Keys";
  ASSERT_TRUE(WaitFor([this] { return window_->PathBox()->HasFocus(); }));
  FocusForTyping(window_->PathBox());
  window_->PathBox()->SelectAll();
  sim_.Text(path.c_str());
  PumpEvents();
  ASSERT_EQ(window_->PathBox()->GetValue(), path.string());
  sim_.Char(WXK_TAB);
  ASSERT_TRUE(WaitFor([this] { return window_->NextButton()->HasFocus(); }))
      << "Tab from the path box reaches Next >>";
  sim_.Char(' ');
  ASSERT_TRUE(WaitFor([this] { return window_->Memo()->IsShownOnScreen(); }));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(fs::exists(path)) << "nothing is installed before OK";
  ASSERT_TRUE(WaitFor([this] { return window_->OkButton()->HasFocus(); }));
  sim_.Char(' ');
  ASSERT_TRUE(WaitFor([this] { return !boxes_.empty(); }));
  EXPECT_EQ(boxes_[0],
            "Setup complete! Press OK to exit setup! The program is located in " + path.string());
  EXPECT_TRUE(fs::exists(path / "config/intallpath.cfg"));
}

TEST_F(SetupWindowTest, AnErrorShowsItsBoxAndOkRunsTheWholeInstallAgain) {
  const std::string path = PathTooLongForSubfolders();  // fails after making the install folder
  window_->PathBox()->SetValue(path);
  ClickButtonPlace();
  ASSERT_TRUE(WaitFor([this] { return window_->Memo()->IsShownOnScreen(); }));

  ClickButtonPlace();
  ASSERT_TRUE(WaitFor([this] { return boxes_.size() == 1; }));
  EXPECT_EQ(boxes_[0], ErrorBoxText("Invalid filename"));
  ClickButtonPlace();
  ASSERT_TRUE(WaitFor([this] { return boxes_.size() == 2; }));
  EXPECT_EQ(boxes_[1], ErrorBoxText("I/O error 183"));

  PumpEvents();
  ASSERT_TRUE(window_) << "setup goes on after an error";
  EXPECT_TRUE(window_->IsShown());
  EXPECT_TRUE(window_->OkButton()->IsShown());
  EXPECT_EQ(window_->MemoLines(), (Lines{kFirstLines[0], kFirstLines[1], kFirstLines[2],
                                         "creating folders", "creating folders"}));
}

// The home folder a test gives setup, for the life of the object.
class HomeFolderAs {
 public:
  explicit HomeFolderAs(const fs::path& home) : before_(std::getenv("HOME")) {
    setenv("HOME", home.c_str(), 1);
  }
  ~HomeFolderAs() { setenv("HOME", before_.c_str(), 1); }

 private:
  std::string before_;
};

// A path typed without its start means a folder in the home folder, whichever
// folder setup was started from; the browser finds it again by its full path.
TEST_F(SetupWindowTest, ATildeOrRelativePathInstallsInTheHomeFolderUnderItsFullPath) {
  const fs::path home = folder_->Path() / "home";
  fs::create_directory(home);
  const HomeFolderAs home_folder(home);
  const struct {
    const char* typed;
    const char* folder;
  } cases[] = {{"RelKel", "RelKel"}, {"~/Kelvorant", "Kelvorant"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    if (!window_) OpenWindow();
    boxes_.clear();
    window_->PathBox()->SetValue(c.typed);
    ClickButtonPlace();
    ASSERT_TRUE(WaitFor([this] { return window_->Memo()->IsShownOnScreen(); }));
    ClickButtonPlace();
    ASSERT_TRUE(WaitFor([this] { return !boxes_.empty(); }));
    const std::string path = (home / c.folder).string();
    EXPECT_EQ(boxes_,
              std::vector<std::string>{
                  "Setup complete! Press OK to exit setup! The program is located in " + path});
    EXPECT_EQ(ReadBytes(fs::path(path) / "config/intallpath.cfg"), Bytes(path.begin(), path.end()));
    EXPECT_EQ(ReadBytes(fs::path(path) / "imgs/gauge.bmp"), PakBytes(13));
    ASSERT_TRUE(WaitFor([this] { return !window_; }));
  }
  // Nothing landed in the folder setup runs from.
  std::set<std::string> here;
  for (const auto& entry : fs::directory_iterator(folder_->Path())) {
    here.insert(entry.path().filename().string());
  }
  EXPECT_EQ(here, (std::set<std::string>{"data", "home"}));
}

// What GTK draws, not what the code meant: each memo line on one line of the
// screen, and the proposed path in its box from its first character.
GtkTextView* TextViewOf(wxTextCtrl* memo) {
  return GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(memo->GetHandle())));
}
int ScreenLinesOf(wxTextCtrl* memo) {
  GtkTextView* view = TextViewOf(memo);
  GtkTextIter at;
  gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &at);
  int lines = 1;
  while (gtk_text_view_forward_display_line(view, &at)) ++lines;
  return lines;
}

struct PathBoxView {
  int scrolled_by;  // pixels of the text left of the box
  bool whole;       // the text fits the box's text area
};
PathBoxView ViewOf(wxTextCtrl* box) {
  GtkEntry* entry = GTK_ENTRY(box->GetHandle());
  PathBoxView view{};
  g_object_get(entry, "scroll-offset", &view.scrolled_by, nullptr);
  GdkRectangle area;
  gtk_entry_get_text_area(entry, &area);
  int width = 0;
  pango_layout_get_pixel_size(gtk_entry_get_layout(entry), &width, nullptr);
  view.whole = width <= area.width;
  return view;
}

TEST_F(SetupWindowTest, TheMemoLinesAndTheProposedPathShowWhole) {
  const struct {
    const char* home;
    bool path_whole;  // else its start shows
  } cases[] = {
      {"/home/alexandra.berg", true},
      {"/srv/users/department-of-applied-cartography/maximilian.oppenheimer-lindqvist", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home);
    const HomeFolderAs home_folder(c.home);
    if (window_) window_->Destroy();
    PumpEvents();
    OpenWindow();
    EXPECT_EQ(window_->PathBox()->GetValue(), wxString(c.home) + "/Kelvorant");
    // The box takes the focus as the window opens, and again after a Tab
    // away and back; each time it selects its text.
    ASSERT_TRUE(WaitFor([this] { return window_->PathBox()->HasFocus(); }));
    for (const char* when : {"opened", "focused again"}) {
      SCOPED_TRACE(when);
      PumpEvents();
      const PathBoxView path = ViewOf(window_->PathBox());
      EXPECT_EQ(path.scrolled_by, 0);
      EXPECT_EQ(path.whole, c.path_whole);
      window_->NextButton()->SetFocus();
      ASSERT_TRUE(WaitFor([this] { return window_->NextButton()->HasFocus(); }));
      window_->PathBox()->SetFocus();
      ASSERT_TRUE(WaitFor([this] { return window_->PathBox()->HasFocus(); }));
    }

    window_->Next();
    GtkWidget* memo_view = GTK_WIDGET(TextViewOf(window_->Memo()));
    ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_allocated_width(memo_view) > 100; }));
    PumpEvents();
    EXPECT_EQ(ScreenLinesOf(window_->Memo()), 3) << "the first line does not wrap";
  }
}

}  // namespace
