#include "setup/SetupWindow.h"

#include <gtk/gtk.h>
#include <wx/settings.h>

#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "setup/Install.h"

namespace {
constexpr int kMemoHeight = 249;
constexpr int kPathBoxWidth = 201;
constexpr char kFirstMemoLines[] =
    "Ready to begin setup of Kelvorant beta 1.6!\n"
    "\n"
    "Press OK to begin...";
constexpr char kLongestMemoLine[] = "Ready to begin setup of Kelvorant beta 1.6!";
// What a box's frame, padding and cursor take from its width (the memo's
// scroll bar comes on top).
constexpr int kBoxFrameWidth = 20;
// The smallest size the window steps down to: the layout's own.
constexpr int kSmallestPointSize = 8;

// The layout was drawn for a small 8-point font; at the desktop's usual size
// the memo's first line wraps and the path box cuts the proposed path. The
// window takes the largest size, from the desktop's own down to the layout's,
// at which both fit their boxes. A path longer still shows its start (see the
// path box's focus handler).
wxFont FittingFont(wxWindow* window, const wxString& path, int memo_width) {
  wxFont font = window->GetFont();
  const int memo_text_width =
      memo_width - kBoxFrameWidth - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
  for (int size = font.GetPointSize(); size > kSmallestPointSize; --size) {
    font.SetPointSize(size);
    int line = 0, path_width = 0;
    window->GetTextExtent(kLongestMemoLine, &line, nullptr, nullptr, nullptr, &font);
    window->GetTextExtent(path, &path_width, nullptr, nullptr, nullptr, &font);
    if (line <= memo_text_width && path_width <= kPathBoxWidth - kBoxFrameWidth) return font;
  }
  font.SetPointSize(kSmallestPointSize);
  return font;
}
}  // namespace

SetupWindow::SetupWindow()
    : platform::Form("Kelvorant beta 1.6 setup", platform::kDefaultPlace, wxSize(284, 356),
                     platform::Border::SizeableCloseOnly, false) {
  wxWindow* s = Surface();
  const wxString proposed_path = platform::ToWx(DefaultInstallPath());
  s->SetFont(FittingFont(s, proposed_path, GetClientSize().x));  // the controls take it over
  // Created bottom to top: the memo over the label and the path box, "Next >>"
  // over "OK".
  path_label_ = new wxStaticText(s, wxID_ANY, "Select the path to install to:", wxPoint(37, 96));
  path_box_ =
      new wxTextCtrl(s, wxID_ANY, proposed_path, wxPoint(37, 120), wxSize(kPathBoxWidth, 21));
  memo_ = new wxTextCtrl(s, wxID_ANY, kFirstMemoLines, wxPoint(0, 0),
                         wxSize(GetClientSize().x, kMemoHeight), wxTE_MULTILINE | wxVSCROLL);
  memo_->Hide();
  ok_button_ = new wxButton(s, wxID_ANY, "OK", wxPoint(100, 280), wxSize(75, 25));
  next_button_ = new wxButton(s, wxID_ANY, "Next >>", wxPoint(100, 280), wxSize(75, 25));
  // "OK" comes out from under "Next >>" only with the memo: until then it
  // takes neither clicks nor the keyboard focus (Tab from the path box
  // reaches "Next >>").
  ok_button_->Hide();

  // The memo keeps to the top edge at the full width as the window is sized.
  s->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    memo_->SetSize(event.GetSize().x, kMemoHeight);
    event.Skip();
  });
  path_box_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    CallAfter([this] { ShowStartOfSelectedPath(); });  // after the toolkit's own selection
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
  ok_button_->Show();
  ok_button_->SetFocus();  // the focus stays where the keys go on
}

void SetupWindow::Install() {
  const std::string install_path =
      AbsoluteInstallPath(platform::FromWx(path_box_->GetValue()), HomeFolder());
  const std::vector<std::string> not_installed =
      RunInstall(install_path, [this](const std::string& line) { AddLine(line); });
  platform::ShowMessage(FinalMessage(install_path, not_installed));
  Close();
}

void SetupWindow::ShowStartOfSelectedPath() {
  // GTK selects the whole text of a box that takes the focus with the cursor
  // at its end, which scrolls a path too long for the box to its end. The same
  // selection with the cursor at its start shows where the path begins.
  GtkEditable* box = GTK_EDITABLE(path_box_->GetHandle());
  const int length = gtk_entry_get_text_length(GTK_ENTRY(box));
  int from = 0, to = 0;
  if (gtk_editable_get_selection_bounds(box, &from, &to) && from == 0 && to == length &&
      gtk_editable_get_position(box) == length) {
    gtk_editable_select_region(box, length, 0);
  }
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
