// The window base under the real toolkit.
#include "platform/form.h"

#include <gtest/gtest.h>

#include "support/wait.h"

namespace {

class CountingForm : public platform::Form {
 public:
  CountingForm()
      : platform::Form("Counting", wxPoint(50, 50), wxSize(120, 80), platform::Border::Fixed,
                       true) {}
  int shows = 0;

 protected:
  void HandleShow() override { ++shows; }
};

TEST(FormTest, AWindowShownAndHiddenInOneHandlerStaysHiddenAndShowsAgainInFull) {
  auto* form = new CountingForm();
  int show_reports = 0;  // the toolkit's reports of the window going on screen
  form->Bind(wxEVT_SHOW, [&show_reports](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown()) ++show_reports;
  });
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    show_reports = 0;
    form->Show();
    form->Hide();
    // The toolkit's late report of the mapping must not count it as shown.
    WaitFor([&show_reports] { return show_reports == 2; }, 2000);
    EXPECT_FALSE(form->IsShown());
    form->Show();
    EXPECT_EQ(form->shows, 2 * round) << "each show from hidden runs the show handler";
    EXPECT_TRUE(WaitFor([form] { return form->IsShownOnScreen(); }));
    form->Hide();
    PumpEvents();
  }
  form->Destroy();
}

}  // namespace
