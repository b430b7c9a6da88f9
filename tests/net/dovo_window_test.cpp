// The dOVO settings window with the scripted web control: what Send loads and
// counts, what it leaves alone, and where the password may never show.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/core/Secrets.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/net/DovoWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

class DovoWindowTest : public ProgramFixture {
 protected:
  void TearDown() override {
    ProgramFixture::TearDown();
    ForgetSecrets();
  }
  DovoWindow* dovo() { return windows.dovo; }

  void Fill(const char* user, const char* password, const char* action, const char* message,
            const char* server) {
    FindControl<wxTextCtrl>(dovo(), "Username")->SetValue(platform::ToWx(user));
    FindControl<wxTextCtrl>(dovo(), "Password")->SetValue(platform::ToWx(password));
    FindControl<wxTextCtrl>(dovo(), "Action")->SetValue(platform::ToWx(action));
    FindControl<wxTextCtrl>(dovo(), "Message")->SetValue(platform::ToWx(message));
    FindControl<wxTextCtrl>(dovo(), "Server")->SetValue(platform::ToWx(server));
  }
  void ClickSend() { ASSERT_TRUE(PressButton(FindControl<wxButton>(dovo(), "Send"))); }
};

TEST_F(DovoWindowTest, SendLoadsTheAddressAndCountsItButWritesNeitherAddressBoxNorHistory) {
  ASSERT_TRUE(SelectMenuBarItem(windows.main, "Features", "dOVO settings"));
  ASSERT_TRUE(dovo()->IsShown());
  EXPECT_EQ(FindControl<wxTextCtrl>(dovo(), "Message")->GetValue(), "1");
  EXPECT_EQ(FindControl<wxTextCtrl>(dovo(), "Server")->GetValue(), "http://");
  const std::vector<std::string> history_before = browser_state.history;
  browser_state.total_pages_visited = 41;
  Fill("bob", "", "", "1", "http://127.0.0.1:9");
  std::vector<bool> browser_shown_at_navigate;
  browser_->on_navigate = [&](const std::wstring&) {
    browser_shown_at_navigate.push_back(windows.browser->IsShown());
  };

  ClickSend();

  EXPECT_EQ(browser_->calls,
            std::vector<std::string>{
                "NavigateWithoutStoring http://127.0.0.1:9/user=bob;pass=;action=;1"});
  EXPECT_EQ(browser_shown_at_navigate, std::vector<bool>{true});
  EXPECT_EQ(browser_state.total_pages_visited, 42);
  EXPECT_EQ(browser_state.pages_this_run, 1);
  EXPECT_EQ(browser_state.history, history_before);
  EXPECT_EQ(AddressBox(windows.main)->GetValue(), "http://");
  EXPECT_FALSE(dovo()->IsShown());

  // The popup menu's item opens it again, the texts as they were.
  FindMenuItem(windows.main->PopupMenu(), {"Features", "dOVO settings"})->Click();
  EXPECT_TRUE(dovo()->IsShown());
  EXPECT_EQ(FindControl<wxTextCtrl>(dovo(), "Username")->GetValue(), "bob");
  EXPECT_EQ(FindControl<wxTextCtrl>(dovo(), "Server")->GetValue(), "http://127.0.0.1:9");
}

TEST_F(DovoWindowTest, FieldsTabOrderPasswordMaskAndHelp) {
  dovo()->Show();
  ASSERT_TRUE(WaitFor([this] { return dovo()->IsShownOnScreen(); }));
  EXPECT_EQ(gtk_entry_get_invisible_char(
                GTK_ENTRY(FindControl<wxTextCtrl>(dovo(), "Password")->GetHandle())),
            static_cast<gunichar>('*'));
  EXPECT_FALSE(gtk_entry_get_visibility(
      GTK_ENTRY(FindControl<wxTextCtrl>(dovo(), "Password")->GetHandle())));
  // A screen reader reads a password field by its name and never its text.
  FindControl<wxTextCtrl>(dovo(), "Password")->SetValue("hemligt");
  AtkObject* password =
      gtk_widget_get_accessible(FindControl<wxTextCtrl>(dovo(), "Password")->GetHandle());
  EXPECT_EQ(atk_object_get_role(password), ATK_ROLE_PASSWORD_TEXT);
  EXPECT_STREQ(atk_object_get_name(password), "Password");
  gchar* read = atk_text_get_text(ATK_TEXT(password), 0, -1);
  EXPECT_EQ(std::string(read).find("hemligt"), std::string::npos) << read;
  g_free(read);

  FocusForTyping(FindControl<wxTextCtrl>(dovo(), "Username"));
  std::vector<wxWindow*> order{wxWindow::FindFocus()};
  wxUIActionSimulator sim;
  for (int i = 0; i < 6; ++i) {
    sim.Char(WXK_TAB);
    PumpEvents();
    order.push_back(wxWindow::FindFocus());
  }
  const std::vector<wxWindow*> expected{
      FindControl<wxTextCtrl>(dovo(), "Username"), FindControl<wxTextCtrl>(dovo(), "Password"),
      FindControl<wxTextCtrl>(dovo(), "Action"),   FindControl<wxButton>(dovo(), "Send"),
      FindControl<wxTextCtrl>(dovo(), "Server"),   FindControl<wxTextCtrl>(dovo(), "Message"),
      FindControl<wxTextCtrl>(dovo(), "Username")};
  EXPECT_EQ(order, expected) << "the \"?\" button never takes the focus";

  ASSERT_TRUE(PressButton(FindControl<wxButton>(dovo(), "?")));
  EXPECT_EQ(messages_, std::vector<std::string>{
                           "dOVO is a beta feature of Kelvorant, if you don\xb4t knov what it is, "
                           "you will probably not need this feature!"});
  EXPECT_TRUE(browser_->calls.empty());
}

TEST_F(DovoWindowTest, ThePasswordNeverLeavesItsFieldNorGoesOutMasked) {
  AddressBox(windows.main)->SetValue("http://127.0.0.1/before");
  dovo()->Show();
  Fill("bob", "hemlig", "read", "1", "http://127.0.0.1:9");
  ClickSend();
  const std::wstring answer = L"http://127.0.0.1:9/user=bob;pass=hemlig;action=read;1";
  ASSERT_EQ(browser_->calls,
            std::vector<std::string>{"NavigateWithoutStoring " + wxString(answer).ToStdString()})
      << "the request itself carries the password as typed";

  browser_->FinishDownload(answer, answer);  // an answer without a title shows its address
  const std::string masked = "http://127.0.0.1:9/user=bob;pass=********;action=read;1";
  EXPECT_EQ(platform::FromWx(AddressBox(windows.main)->GetValue()), "http://127.0.0.1/before")
      << "the answer's address stays out of the box, where Enter would send the mask";
  EXPECT_EQ(platform::WideToAnsi(browser_state.page_title), masked);
  EXPECT_EQ(windows.browser->Caption(), masked + " [Done]");

  // Enter in the address box goes where the user was before.
  FocusForTyping(AddressBox(windows.main));
  wxUIActionSimulator().Char(WXK_RETURN);
  PumpEvents();
  EXPECT_EQ(browser_->calls.back(), "Navigate http://127.0.0.1/before");
  EXPECT_EQ(browser_state.history.back(), "http://127.0.0.1/before");

  // A bookmark of the answer page would open with the mask as the password.
  browser_->FinishDownload(answer, answer);
  messages_.clear();
  ASSERT_TRUE(PressButton(FindControl<wxButton>(windows.browser, "Bookmark")));
  EXPECT_EQ(messages_, std::vector<std::string>{kSecretBookmarkText});
  EXPECT_TRUE(std::filesystem::is_empty(folder_->Path() / "Bookmarks"));

  ReportError("Could not load " + platform::WideToAnsi(answer));
  const std::string log =
      platform::FromWx(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue());
  EXPECT_EQ(log, "Could not load " + masked + "\n");
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1].find("hemlig"), std::string::npos);
}

}  // namespace
