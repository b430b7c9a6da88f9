#include "setup/SetupWindow.h"

#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "setup/Install.h"

namespace {
constexpr int kMemoHeight = 249;
constexpr char kFirstMemoLines[] =
    "Ready to begin setup of Kelvorant beta 1.6!\n"
    "\n"
    "Press OK to begin...";
}  // namespace

SetupWindow::SetupWindow()
    : platform::Form("Kelvorant beta 1.6 setup", platform::kDefaultPlace, wxSize(284, 356),
                     platform::Border::SizeableCloseOnly, false) {
  wxWindow* s = Surface();
  // Created bottom to top: the memo over the label and the path box, "Next >>"
  // over "OK".
  path_label_ = new wxStaticText(s, wxID_ANY, "Select the path to install to:", wxPoint(37, 96));
  path_box_ = new wxTextCtrl(s, wxID_ANY, platform::ToWx(DefaultInstallPath()), wxPoint(37, 120),
                             wxSize(201, 21));
  memo_ = new wxTextCtrl(s, wxID_ANY, kFirstMemoLines, wxPoint(0, 0),
                         wxSize(GetClientSize().x, kMemoHeight), wxTE_MULTILINE | wxVSCROLL);
  memo_->Hide();
  ok_button_ = new wxButton(s, wxID_ANY, "OK", wxPoint(100, 280), wxSize(75, 25));
  next_button_ = new wxButton(s, wxID_ANY, "Next >>", wxPoint(100, 280), wxSize(75, 25));

  // The memo keeps to the top edge at the full width as the window is sized.
  s->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    memo_->SetSize(event.GetSize().x, kMemoHeight);
    event.Skip();
  });
  next_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Next(); });
  ok_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Install(); });
  platform::SetExceptionHandler([this](const std::string& message) { ReportError(message); });
}

SetupWindow::~SetupWindow() { platform::SetExceptionHandler(nullptr); }

void SetupWindow::Next() {
  path_box_->Hide();
  memo_->Show();
  next_button_->Hide();
}

void SetupWindow::Install() {
  const std::string install_path =
      AbsoluteInstallPath(platform::FromWx(path_box_->GetValue()), HomeFolder());
  const std::vector<std::string> not_installed =
      RunInstall(install_path, [this](const std::string& line) { AddLine(line); });
  platform::ShowMessage(FinalMessage(install_path, not_installed));
  Close();
}

void SetupWindow::ReportError(const std::string& message) {
  platform::ShowMessage(ErrorBoxText(message));
}

void SetupWindow::AddLine(const std::string& line) {
  memo_->AppendText("\n" + platform::ToWx(line));
}

std::vector<std::string> SetupWindow::MemoLines() const {
  std::vector<std::string> lines;
  const std::string text = platform::FromWx(memo_->GetValue());
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

void SetupWindow::HandleClose(wxCloseEvent&) { Destroy(); }
