// The browser window around the web control: finished downloads, closing, the
// page area and the address the engine is handed.
#include <gtest/gtest.h>

#include "browser/browserwindow/Unit1.h"
#include "browser/browserwindow/WebKitBrowserControl.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/Unit2.h"
#include "support/program_fixture.h"

namespace {

class BrowserWindowTest : public ProgramFixture {};

TEST_F(BrowserWindowTest, AFinishedDownloadWritesAddressAndTitleButCountsNothing) {
  Form1->ComboBox2->SetValue("typed");
  browser_->FinishDownload(L"http://127.0.0.1/page", L"P\u00e4ge");
  EXPECT_EQ(Form2->Edit1->GetValue(), "http://127.0.0.1/page");
  EXPECT_EQ(BrowserState.PageTitle, "P\xe4ge");
  EXPECT_EQ(Form1->Caption(), "P\xe4ge [Done]");
  EXPECT_EQ(Form1->ComboBox2->GetValue(), "typed");
  EXPECT_EQ(BrowserState.History, (std::vector<std::string>{"", ""}))
      << "the first history file holds the terminator alone";
  EXPECT_EQ(BrowserState.TotalPagesVisited, 0);
}

TEST_F(BrowserWindowTest, AFailingAddressReadChangesNeitherAddressBoxNorTitle) {
  BrowserState.PageTitle = "Old";
  browser_->fail_location = true;
  browser_->FinishDownload(L"http://127.0.0.1/x", L"New");
  EXPECT_EQ(Form2->Edit1->GetValue(), "http://");
  EXPECT_EQ(BrowserState.PageTitle, "Old");
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(BrowserWindowTest, ClosingHidesTheWindowAndPutsTheWebControlInFrontAgain) {
  Form1->Show();
  Form1->BringMemoToFront();
  PumpEvents();
  Form1->Close();
  EXPECT_FALSE(Form1->IsShown());
  EXPECT_FALSE(Form1->MemoInFront());
  EXPECT_FALSE(Form1->Memo1->IsShown());
  Form1->Show();
  EXPECT_TRUE(Form1->WebBrowser1->Window()->IsShown());
  EXPECT_FALSE(ProgramEnded()) << "only the main window ends the program";
}

TEST_F(BrowserWindowTest, PageAreaFillsTheClientBelowTheHeaderWhenItShows) {
  const wxSize client = Form1->GetClientSize();
  Form1->SetHeaderVisible(false);
  EXPECT_EQ(Form1->WebBrowser1->Window()->GetRect(), wxRect(0, 0, client.x, client.y));
  Form1->SetHeaderVisible(true);
  EXPECT_EQ(Form1->WebBrowser1->Window()->GetRect(), wxRect(0, 92, client.x, client.y - 92));
  EXPECT_EQ(Form1->Memo1->GetRect(), Form1->WebBrowser1->Window()->GetRect());
  EXPECT_EQ(Form1->Image1->Bounds(), wxRect(0, 0, client.x, 92));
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
