// The browser window around the web control: finished downloads, closing, the
// page area and the address the engine is handed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/engine/EngineAddress.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

class BrowserWindowTest : public ProgramFixture {};

TEST_F(BrowserWindowTest, AFinishedDownloadWritesAddressAndTitleButCountsNothing) {
  // Index 1 is the header's own box. It keeps what the user typed, while the finished address goes
  // to the main window's box.
  AddressBox(windows.browser, 1)->SetValue("typed");
  browser_->FinishDownload(L"http://127.0.0.1/page", L"P\u00e4ge");
  EXPECT_EQ(AddressBox(windows.main)->GetValue(), "http://127.0.0.1/page");
  EXPECT_EQ(browser_state.page_title, L"P\u00e4ge");
  EXPECT_EQ(windows.browser->Caption(), "P\xe4ge [Done]");
  EXPECT_EQ(AddressBox(windows.browser, 1)->GetValue(), "typed");
  EXPECT_EQ(browser_state.history, (std::vector<std::string>{"", ""}))
      << "the first history file holds the terminator alone";
  EXPECT_EQ(browser_state.total_pages_visited, 0);
}

TEST_F(BrowserWindowTest, AFailingAddressReadChangesNeitherAddressBoxNorTitle) {
  browser_state.page_title = L"Old";
  // Reading the address back from the control fails here. The title that came with the same
  // download must then not be stored either, and the failure is reported once.
  browser_->fail_location = true;
  browser_->FinishDownload(L"http://127.0.0.1/x", L"New");
  EXPECT_EQ(AddressBox(windows.main)->GetValue(), "http://");
  EXPECT_EQ(browser_state.page_title, L"Old");
  EXPECT_EQ(messages_.size(), 1u);
}

// Whatever the title's script, the caption shows it as it is: while the page
// loads and once it is done.
TEST_F(BrowserWindowTest, ATitleInAnyScriptReachesTheCaptionWhole) {
  // The emoji lies above U+FFFF, and the last row mixes characters 1252 has (the accented e, the
  // dash) with ones it lacks, so a detour through 8-bit text would lose part of the title.
  const struct {
    const wchar_t* title;
    const char* shown;  // UTF-8
  } rows[] = {
      {L"\u30cb\u30e5\u30fc\u30b9", "\u30cb\u30e5\u30fc\u30b9"},
      {L"\u039a\u03b1\u03b9\u03c1\u03cc\u03c2", "\u039a\u03b1\u03b9\u03c1\u03cc\u03c2"},
      {L"\U0001F600 News", "\U0001F600 News"},
      {L"Caf\u00e9 \u2615 \u2013 \u6771\u4eac", "Caf\u00e9 \u2615 \u2013 \u6771\u4eac"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown);
    browser_->FinishDownload(L"http://127.0.0.1/page", row.title);
    EXPECT_EQ(ShownCaption(windows.browser), std::string(row.shown) + " [Done]");
    // Progress brings no title of its own: the caption is built again from the stored one, with
    // the count in place of "[Done]".
    browser_->Progress(50, 100);
    EXPECT_EQ(ShownCaption(windows.browser), std::string(row.shown) + " 50/100 (50%)");
  }
  EXPECT_TRUE(messages_.empty());
}

// A title's bells, escape sequences, line breaks and other control
// characters never reach the desktop's caption; the rest of it does.
TEST_F(BrowserWindowTest, ControlCharactersOfATitleStayOutOfTheCaption) {
  // Control characters go without a space in their place, and the printable rest of an escape
  // sequence stays. The last row tests the edge of the upper control range: U+0085 and U+009B go,
  // U+00A0 just above it stays.
  const struct {
    const wchar_t* title;
    const char* shown;
  } rows[] = {
      {L"\x1b]0;Owned\x07News\x1b[2J", "]0;OwnedNews[2J"},
      {L"Tab\tand\r\nbreak\x7f", "Tabandbreak"},
      {L"\u0085\u009b1m\u30cb\u00a0!", "1m\u30cb\u00a0!"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown);
    browser_->FinishDownload(L"http://127.0.0.1/page", row.title);
    EXPECT_EQ(ShownCaption(windows.browser), std::string(row.shown) + " [Done]");
  }
}

TEST_F(BrowserWindowTest, ClosingHidesTheWindowAndPutsTheWebControlInFrontAgain) {
  windows.browser->Show();
  windows.browser->BringSourcePaneToFront();
  PumpEvents();
  windows.browser->Close();
  EXPECT_FALSE(windows.browser->IsShown());
  EXPECT_FALSE(windows.browser->SourcePaneInFront());
  // The flag alone is not enough: a pane still shown would lie over the page when the window opens
  // again.
  EXPECT_FALSE(FindControl<wxTextCtrl>(windows.browser, "Page source")->IsShown());
  windows.browser->Show();
  EXPECT_TRUE(browser_->Window()->IsShown());
  EXPECT_FALSE(ProgramEnded()) << "only the main window ends the program";
}

TEST_F(BrowserWindowTest, PageAreaFillsTheClientBelowTheHeaderWhenItShows) {
  // 92 is the header's height. With the header shown the page starts 92 lower and is 92 shorter,
  // so its bottom edge stays on the client's.
  const wxSize client = windows.browser->GetClientSize();
  windows.browser->SetHeaderVisible(false);
  EXPECT_EQ(browser_->Window()->GetRect(), wxRect(0, 0, client.x, client.y));
  windows.browser->SetHeaderVisible(true);
  EXPECT_EQ(browser_->Window()->GetRect(), wxRect(0, 92, client.x, client.y - 92));
  EXPECT_EQ(FindControl<wxTextCtrl>(windows.browser, "Page source")->GetRect(),
            browser_->Window()->GetRect());
  EXPECT_EQ(FindPicture(windows.browser, "Header")->Bounds(), wxRect(0, 0, client.x, 92));
}

TEST(EngineAddressTest, TypedTextToEngineAddress) {
  const struct {
    const wchar_t* typed;
    const wchar_t* engine;
  } rows[] = {
      {L"", L""},
      {L"   ", L""},
      {L"http://", L"http://"},
      {L"http://127.0.0.1:8080/a", L"http://127.0.0.1:8080/a"},
      {L"example.org", L"http://example.org"},
      {L"about:blank", L"about:blank"},
      {L"MAILTO:someone@example.org", L"MAILTO:someone@example.org"},
      {L"file:///tmp/x.html", L"file:///tmp/x.html"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(EngineAddressFor(row.typed), row.engine) << "typed: '" << wxString(row.typed) << "'";
  }
}

}  // namespace

TEST_F(BrowserWindowTest, SourcePaneKeepsEveryByteValue) {
  // Counting up twice puts a NUL in the middle of the text and leaves CR and LF standing alone;
  // the line added below has them as a pair. All 520 bytes must come back unchanged.
  std::string all;
  for (int round = 0; round < 2; ++round) {
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  }
  all += "\r\nline\r\n";
  windows.browser->SetSourceText(all);
  EXPECT_EQ(windows.browser->SourceText(), all);
  EXPECT_TRUE(FindControl<wxTextCtrl>(windows.browser, "Page source")
                  ->GetValue()
                  .Contains(wxString(L"\u2400")))
      << "NUL shows as the symbol for null";
}

// A fetched body grows piece by piece: only its new end is added, so a reader
// keeps the place of the cursor; anything else that changed the pane since
// makes the pane show the whole new text.
TEST_F(BrowserWindowTest, SourcePaneGrowsByItsNewEndOnlyWhileNothingElseChangedIt) {
  constexpr uint64_t kBody = 7;
  // An append needs the same serial, a pane nobody else changed, and a new text that begins with
  // the old one. The first row gives its length, 12, because the NUL would otherwise end the
  // string at 10.
  const struct {
    const char* name;
    std::function<void()> between;  // what happens to the pane between two settings
    uint64_t serial;                // of the second setting
    std::string second;
    bool added;  // only the new end was added
  } rows[] = {
      {"growing", [] {}, kBody, std::string("head\r\nmore\0\xe9", 12), true},
      {"unchanged", [] {}, kBody, "head\r\n", true},
      {"shrinking", [] {}, kBody, "he", false},
      {"another body", [] {}, kBody + 1, "HEAD\r\nmore", false},
      {"another text set", [this] { windows.browser->SetSourceText("other!"); }, kBody,
       "head\r\nmore", false},
      {"replaced by the control's own setter",
       [this] { FindControl<wxTextCtrl>(windows.browser, "Page source")->ChangeValue("typed!"); },
       kBody, "head\r\nmore", false},
      {"typed into",
       [this] { FindControl<wxTextCtrl>(windows.browser, "Page source")->AppendText("x"); }, kBody,
       "head\r\nmore", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    windows.browser->SetGrowingSourceText("head\r\n", kBody);
    FindControl<wxTextCtrl>(windows.browser, "Page source")->SetInsertionPoint(3);
    row.between();
    windows.browser->SetGrowingSourceText(row.second, row.serial);
    EXPECT_EQ(windows.browser->SourceText(), row.second);
    std::string shown = row.second;
    std::replace(shown.begin(), shown.end(), '\0', '?');  // the symbol for null has no 8-bit form
    EXPECT_EQ(platform::FromWx(FindControl<wxTextCtrl>(windows.browser, "Page source")->GetValue()),
              shown)
        << "the control itself holds the text";
    // Position 3 lies inside "head", so it survives only an append; setting the whole text puts
    // the cursor back to 0.
    EXPECT_EQ(FindControl<wxTextCtrl>(windows.browser, "Page source")->GetInsertionPoint(),
              row.added ? 3 : 0);
  }
}
