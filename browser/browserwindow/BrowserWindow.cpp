#include "browser/browserwindow/BrowserWindow.h"

#include <gtk/gtk.h>
#include <wx/event.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstring>

#include "browser/browserwindow/Bookmark.h"
#include "browser/browserwindow/PrintFile.h"
#include "browser/browserwindow/ProgressCaption.h"
#include "browser/browserwindow/SourcePaneText.h"
#include "browser/core/AddressParts.h"
#include "browser/core/BrowserKeys.h"
#include "browser/core/Secrets.h"
#include "browser/mainwindow/BuiltinPictures.h"
#include "platform/accessibility.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/userfolders.h"

namespace {
constexpr int kHeaderHeight = 92;

GtkTextBuffer* SourceBuffer(wxTextCtrl* pane) {
  // A multi-line text control is a scrolled window around the text view.
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(pane->GetHandle()));
  return gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
}

// Adds 8-bit text at the end of the buffer, a megabyte at a time: the buffer
// takes large insertions more slowly per byte, and no converted copy of a
// whole large text is made.
void AppendToBuffer(GtkTextBuffer* buffer, std::string_view ansi) {
  constexpr size_t kPart = size_t{1} << 20;
  for (size_t at = 0; at < ansi.size(); at += kPart) {
    const std::string utf8 = PaneUtf8FromAnsi(ansi.data() + at, std::min(kPart, ansi.size() - at));
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_insert(buffer, &end, utf8.data(), static_cast<gint>(utf8.size()));
  }
}

void ReplaceBufferText(GtkTextBuffer* buffer, std::string_view ansi) {
  gtk_text_buffer_set_text(buffer, "", 0);
  AppendToBuffer(buffer, ansi);
  GtkTextIter start;
  gtk_text_buffer_get_start_iter(buffer, &start);
  gtk_text_buffer_place_cursor(buffer, &start);
}
}  // namespace

BrowserWindow::BrowserWindow(const WebBrowserFactory& browser_factory, BrowserState& state,
                             ControlStrip& strip, WindowShower& windows, LogSink& log,
                             ZoomLevels& zoom)
    : platform::Form("Wait...", wxPoint(187, 125), wxSize(796, 478), platform::Border::Sizeable,
                     false),
      state_(state),
      strip_(strip),
      windows_(windows),
      log_(log),
      zoom_(zoom) {
  platform::GraphicSurface* s = Surface();
  header_ = s->AddPicture(wxRect(0, 0, GetClientSize().x, kHeaderHeight), "Header");
  header_->SetBitmap(builtin::BevelPanel(440, kHeaderHeight));
  header_->SetStretch(true);
  header_->SetVisible(false);
  header_back_button_ = s->AddPictureButton(wxRect(24, 30, 85, 25), "Back", builtin::BackButton(),
                                            [this] { strip_.Back(); });
  header_stop_button_ = s->AddPictureButton(wxRect(128, 30, 85, 25), "Stop", builtin::StopButton(),
                                            [this] { strip_.Stop(); });
  header_forward_button_ = s->AddPictureButton(
      wxRect(232, 30, 85, 25), "Forward", builtin::ForwardButton(), [this] { strip_.Forward(); });
  header_refresh_button_ = s->AddPictureButton(
      wxRect(336, 30, 85, 25), "Refresh", builtin::RefreshButton(), [this] { HeaderRefresh(); });

  // Pressed with the left button, released with any.
  skins_.emplace_back(header_back_button_, "imgs\\rew-but.bmp", "imgs\\rew-but-active.bmp");
  skins_.emplace_back(header_stop_button_, "imgs\\s-but.bmp", "imgs\\s-but-active.bmp");
  skins_.emplace_back(header_forward_button_, "imgs\\f-but.bmp", "imgs\\f-but-active.bmp");
  skins_.emplace_back(header_refresh_button_, "imgs\\r-but.bmp", "imgs\\r-but-active.bmp");
  for (const SkinButton& skin : skins_) skin.FollowMouse(SkinMouse::Left, SkinMouse::Any);
  header_->ContextMenu = &strip_.PopupMenu();

  source_pane_ = new wxTextCtrl(s, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxHSCROLL | wxVSCROLL | wxTE_DONTWRAP);
  source_pane_->Hide();
  platform::NameControl(source_pane_, "Page source");
  source_pane_menu_.Add("Save to file", [this] { ShowSavePaneWindow(); });
  source_pane_menu_.Add("Clear", [this] { ClearSourcePane(); });
  platform::SetPopupMenu(source_pane_, &source_pane_menu_);
  // The pane offers its own menu in place of the text view's.
  source_pane_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
    platform::ShowPopupMenu(source_pane_, source_pane_menu_, wxDefaultPosition);
  });
  web_browser_ = browser_factory(s);
  web_browser_->OnProgressChange = [this](int32_t progress, int32_t progress_max) {
    ShowProgress(progress, progress_max);
  };
  web_browser_->OnDownloadComplete = [this] { DownloadComplete(); };
  web_browser_->OnTitleChange = [this] { TitleChange(); };
  web_browser_->OnWebProcessEnded = [this](const std::string& reason) { WebProcessEnded(reason); };
  web_browser_->OnZoomWheel = [this](int steps) { StepZoom(steps); };
  zoom_note_timer_.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndZoomNote(); });
  find_row_ = std::make_unique<FindRow>(s, *web_browser_, [this] { CloseFindRow(); });
  // A search belongs to the page it was made in; a page of another host
  // takes that host's zoom.
  web_browser_->OnLoadStarted = [this] {
    CloseFindRow();
    FollowHostZoom();
  };
  web_browser_->OnFindMatches = [this](int match_count, bool more) {
    find_row_->CountMatches(match_count, more);
  };
  // A print to a file is named after the page, as its bookmark would be.
  web_browser_->ProposePrintFile = [this] {
    return ProposedPrintFile(MaskSecrets(web_browser_->LocationName()),
                             platform::UserDocumentsFolder());
  };
  platform::SetPopupMenu(web_browser_->Window(), &strip_.PopupMenu());
  web_browser_->OnContextMenu = [this] {
    platform::ShowPopupMenu(web_browser_->Window(), strip_.PopupMenu(), wxDefaultPosition);
  };
  web_browser_->Window()->MoveBeforeInTabOrder(source_pane_);

  row_back_button_ = new wxButton(s, wxID_ANY, "<<", wxPoint(107, 16), wxSize(75, 21));
  row_stop_button_ = new wxButton(s, wxID_ANY, "X", wxPoint(193, 16), wxSize(75, 21));
  row_forward_button_ = new wxButton(s, wxID_ANY, ">>", wxPoint(279, 16), wxSize(75, 21));
  row_address_box_ = new wxTextCtrl(s, wxID_ANY, "", wxPoint(363, 16), wxSize(217, 21));
  row_bookmark_button_ = new wxButton(s, wxID_ANY, "Bookmark", wxPoint(592, 16), wxSize(75, 21));
  SetRowVisible(false);
  header_address_box_ = new wxTextCtrl(s, wxID_ANY, "", wxPoint(440, 32), wxSize(313, 21));
  platform::NameControl(row_address_box_, "Address");
  platform::NameControl(header_address_box_, "Address");
  // The header's buttons come before its address box, as they read.
  s->SetKeyboardOrder(
      {header_back_button_, header_stop_button_, header_forward_button_, header_refresh_button_},
      header_address_box_);

  row_back_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RowBack(); });
  row_stop_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RowStop(); });
  row_forward_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RowForward(); });
  row_bookmark_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveBookmark(); });
  row_address_box_->Bind(wxEVT_KEY_DOWN,
                         [this](wxKeyEvent& e) { AddressBoxKeyDown(row_address_box_, e); });
  header_address_box_->Bind(wxEVT_KEY_DOWN,
                            [this](wxKeyEvent& e) { AddressBoxKeyDown(header_address_box_, e); });
  const auto go = [this](const std::string& address) { strip_.Go(address); };
  row_completion_ = std::make_unique<AddressCompletion>(row_address_box_, state_.history, go);
  header_completion_ = std::make_unique<AddressCompletion>(header_address_box_, state_.history, go);

  // Before the focused control: the page itself takes every key it is given.
  platform::AnswerKeysBeforeFocus(
      this, [this](const platform::KeyPress& press) { return AnswerBrowserKey(press); });

  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    LayoutPageArea();
    CentreRow();
  });
  // The toolkit may hand the page an allocation it queued for an earlier
  // size after the layout gave it a new one (most often none at all, in a
  // window too low for a page): the page goes back where the layout puts it.
  web_browser_->Window()->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    if (web_browser_->Window()->GetRect() != page_area_) CallAfter([this] { LayoutPageArea(); });
  });
  LayoutPageArea();
  CentreRow();
}

void BrowserWindow::Navigate(const std::wstring& address) { web_browser_->Navigate(address); }
void BrowserWindow::NavigateWithoutStoring(const std::wstring& address) {
  web_browser_->NavigateWithoutStoring(address);
}
void BrowserWindow::GoBack() { web_browser_->GoBack(); }
void BrowserWindow::GoForward() { web_browser_->GoForward(); }
void BrowserWindow::StopLoading() { web_browser_->Stop(); }
void BrowserWindow::Reload() { web_browser_->Refresh(); }
void BrowserWindow::Silence() {
  web_browser_->Silence();
  zoom_note_timer_.Stop();
}

void BrowserWindow::OpenFindRow() {
  if (IsIconized()) Iconize(false);
  Raise();
  find_row_->Open();
  LayoutPageArea();
}

void BrowserWindow::CloseFindRow() {
  if (!find_row_->IsOpen()) return;
  const bool had_focus = find_row_->HasFocus();
  find_row_->Close();
  LayoutPageArea();
  if (had_focus) web_browser_->Window()->SetFocus();
}

void BrowserWindow::LayoutPageArea() {
  const wxSize client = GetClientSize();
  header_->SetBounds(wxRect(0, 0, client.x, kHeaderHeight));
  const int top = header_->Visible() ? kHeaderHeight : 0;
  int find_top = client.y;
  if (find_row_->IsOpen()) {
    const int controls_bottom = row_address_box_->IsShown()
                                    ? std::max(top, row_address_box_->GetRect().GetBottom() + 1)
                                    : top;
    find_top = std::max(controls_bottom, client.y - find_row_->Height());
    find_row_->Place(wxRect(0, find_top, client.x, std::max(0, client.y - find_top)));
  }
  page_area_ = wxRect(0, top, client.x, std::max(0, find_top - top));
  web_browser_->Window()->SetSize(page_area_);
  source_pane_->SetSize(page_area_);
}

void BrowserWindow::SetHeaderVisible(bool visible) {
  level_shows_.header = visible;
  header_->SetVisible(visible && !IsFullScreen());
  LayoutPageArea();
}

void BrowserWindow::SetRowVisible(bool visible) {
  level_shows_.row = visible;
  for (wxWindow* w :
       std::initializer_list<wxWindow*>{row_back_button_, row_stop_button_, row_forward_button_,
                                        row_address_box_, row_bookmark_button_}) {
    w->Show(visible && !IsFullScreen());
  }
  LayoutPageArea();
}

void BrowserWindow::SetHeaderControlsVisible(bool visible, bool refresh_visible) {
  level_shows_.header_controls = visible;
  level_shows_.refresh = refresh_visible;
  const bool shown = visible && !IsFullScreen();
  header_back_button_->SetVisible(shown);
  header_stop_button_->SetVisible(shown);
  header_forward_button_->SetVisible(shown);
  header_address_box_->Show(shown);
  header_refresh_button_->SetVisible(refresh_visible && !IsFullScreen());
}

void BrowserWindow::BringSourcePaneToFront() {
  source_pane_in_front_ = true;
  source_pane_->Show();
  source_pane_->Raise();
  web_browser_->Window()->Hide();
}

// The pane is filled in UTF-8 straight into the toolkit's buffer: the text
// control's own setter makes several wide copies of the text and takes seconds
// for the megabytes of a large page. A growing text is only extended while
// the pane holds what the last call for it left there: nothing has changed the
// pane since (the buffer's modified flag, which every change sets, is still
// clear, and the buffer holds as many characters as it was left with) and no
// other text was set. Only the serial and the size of that text are kept, not
// the text: the buffer is its one copy beside the fetch's.
void BrowserWindow::SetSourceText(std::string_view text) { SetGrowingSourceText(text, 0); }

void BrowserWindow::SetGrowingSourceText(std::string_view text, uint64_t serial) {
  GtkTextBuffer* buffer = SourceBuffer(source_pane_);
  wxEventBlocker quiet(source_pane_, wxEVT_TEXT);  // as ChangeValue: no text event
  const bool extends = serial != 0 && serial == growing_serial_ && text.size() >= growing_size_ &&
                       !gtk_text_buffer_get_modified(buffer) &&
                       gtk_text_buffer_get_char_count(buffer) == growing_chars_;
  if (extends) {
    AppendToBuffer(buffer, text.substr(growing_size_));
  } else {
    ReplaceBufferText(buffer, text);
  }
  growing_serial_ = serial;
  growing_size_ = text.size();
  growing_chars_ = gtk_text_buffer_get_char_count(buffer);
  gtk_text_buffer_set_modified(buffer, FALSE);
  source_pane_->DiscardEdits();
}

std::string BrowserWindow::SourceText() const {
  GtkTextBuffer* buffer = SourceBuffer(source_pane_);
  // A megabyte of characters at a time, so a large text is not held in the
  // buffer's UTF-8 and two more forms at once. Each character becomes one
  // byte.
  constexpr int64_t kPart = int64_t{1} << 20;
  const int64_t chars = gtk_text_buffer_get_char_count(buffer);
  std::string text;
  text.reserve(static_cast<size_t>(chars));
  for (int64_t at = 0; at < chars; at += kPart) {
    GtkTextIter start, end;
    gtk_text_buffer_get_iter_at_offset(buffer, &start, static_cast<gint>(at));
    gtk_text_buffer_get_iter_at_offset(buffer, &end,
                                       static_cast<gint>(std::min(chars, at + kPart)));
    gchar* utf8 = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
    text += AnsiFromPaneUtf8(utf8, std::strlen(utf8));
    g_free(utf8);
  }
  return text;
}

void BrowserWindow::SaveBookmark() {
  // Address first, then title: a failing read stops before anything is written.
  const std::string address = platform::WideToAnsi(web_browser_->LocationURL());
  const std::wstring title = MaskSecrets(web_browser_->LocationName());
  // A password the program knows never reaches the file, and a masked one
  // would be sent as the password when the bookmark is opened.
  if (HoldsSecret(address)) {
    platform::ShowMessage(kSecretBookmarkText);
    return;
  }
  // Nor does a user name and password in the address: the site asks again.
  WriteBookmark(WithoutCredentials(address), title);
  platform::ShowMessage("Bookmark saved!");
}

void BrowserWindow::ShowSavePaneWindow() { windows_.ShowWindow(ToolWindow::SavePane); }

void BrowserWindow::ClearSourcePane() { SetSourceText(""); }

void BrowserWindow::SendSourcePaneToBack() {
  source_pane_in_front_ = false;
  web_browser_->Window()->Show();
  source_pane_->Hide();
}

void BrowserWindow::CentreRow() {
  const int c = GetClientSize().x / 2;
  row_back_button_->Move(c - 279, row_back_button_->GetPosition().y);
  row_forward_button_->Move(c - 107, row_forward_button_->GetPosition().y);
  row_stop_button_->Move(c - 193, row_stop_button_->GetPosition().y);
  row_address_box_->Move(c + 38, row_address_box_->GetPosition().y);
  row_bookmark_button_->Move(c + 268, row_bookmark_button_->GetPosition().y);
}

void BrowserWindow::ShowProgress(int32_t progress, int32_t progress_max) {
  // A negative maximum is refused before anything changes.
  const int percent = strip_.ShowProgress(progress, progress_max);
  ShowCaption(ProgressCaption(state_.page_title, progress, progress_max, percent));
}

std::optional<std::string> BrowserWindow::AddressToShow() {
  // The address of a page that carries a password the user typed (a dOVO
  // answer page) stays out of the address boxes: shown masked there, Enter
  // would send the mask as the password.
  const std::string address = platform::WideToAnsi(web_browser_->LocationURL());
  if (HoldsSecret(address)) return std::nullopt;
  return WithoutCredentials(address);
}

void BrowserWindow::DownloadComplete() {
  // The box keeps what it held for a page whose address is not shown.
  if (const std::optional<std::string> address = AddressToShow()) strip_.ShowPageAddress(*address);
  state_.page_title = MaskSecrets(web_browser_->LocationName());
  FollowHostZoom();  // a redirect may have ended at another host
}

void BrowserWindow::TitleChange() {
  state_.page_title = MaskSecrets(web_browser_->LocationName());
  ShowCaption(ProgressCaption(state_.page_title, 0, 0, strip_.PercentDone()));
}

// The browser lives on when the page's process ends; the caption says what
// happened until the next load reports.
void BrowserWindow::WebProcessEnded(const std::string& reason) {
  const std::string text = platform::Utf8ToAnsi(reason);
  SetCaption(text);
  log_.AddLogLine("Web process ended: " + text);
}

void BrowserWindow::HandleShow() {
  // Each show reads the skin afresh; the first failing load ends the list.
  header_->LoadFromFile("imgs\\big-bgimg.bmp");
  skins_[0].ShowNormal();  // header_back_button_
  skins_[2].ShowNormal();  // header_forward_button_
  skins_[1].ShowNormal();  // header_stop_button_
  skins_[3].ShowNormal();  // header_refresh_button_
  Refresh();
}

void BrowserWindow::HandleClose(wxCloseEvent& event) {
  SendSourcePaneToBack();
  platform::Form::HandleClose(event);
}

void BrowserWindow::RowBack() { strip_.Back(); }
void BrowserWindow::RowStop() { strip_.Stop(); }
void BrowserWindow::RowForward() { strip_.Forward(); }
void BrowserWindow::HeaderRefresh() { strip_.ChooseRefreshItem(); }

void BrowserWindow::AddressBoxKeyDown(wxTextCtrl* box, wxKeyEvent& event) {
  event.Skip();  // the key reaches the box as usual
  const int key = event.GetKeyCode();
  if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) return;
  // As in the main window's box, a character the 8-bit text cannot hold goes
  // percent-encoded, and the box shows the address as it goes.
  const std::string typed = platform::FromWxAddress(box->GetValue());
  if (platform::ToWx(typed) != box->GetValue()) box->ChangeValue(platform::ToWx(typed));
  strip_.Go(typed);
}

bool BrowserWindow::AnswerBrowserKey(const platform::KeyPress& press) {
  // Escape closes an address box's drop-down, when open, before it stops loading.
  if (row_completion_->TakeKey(press) || header_completion_->TakeKey(press)) return true;
  const BrowserKey key = BrowserKeyFor(press);
  // Escape closes the find row while it has the focus, then leaves full
  // screen; it stops loading otherwise.
  if (key == BrowserKey::Stop && find_row_->IsOpen() && find_row_->HasFocus()) {
    CloseFindRow();
    return true;
  }
  if (key == BrowserKey::Stop && IsFullScreen()) {
    ToggleFullScreen();
    return true;
  }
  if (RunPageKey(key)) return true;
  if (key != BrowserKey::FocusAddress) return strip_.RunBrowserKey(key);
  wxTextCtrl* box = nullptr;
  switch (AddressBoxFor(state_.interface_level, row_address_box_->IsShown(),
                        header_address_box_->IsShown())) {
    case AddressBoxChoice::Header:
      box = header_address_box_;
      break;
    case AddressBoxChoice::Row:
      box = row_address_box_;
      break;
    case AddressBoxChoice::MainWindow:
      strip_.FocusAddress();
      return true;
  }
  // The box offers the page's address to copy or edit; Enter would go there.
  // It is shown as in the main window's box, and with no page (the engine's
  // blank one) the box keeps what it held.
  const std::optional<std::string> address = AddressToShow();
  if (address && !address->empty() && *address != "about:blank") {
    box->ChangeValue(platform::ToWx(*address));
  }
  box->SetFocus();
  box->SelectAll();
  return true;
}

bool BrowserWindow::RunPageKey(BrowserKey key) {
  if (!IsShown()) return false;
  switch (key) {
    case BrowserKey::Find:
      OpenFindRow();
      return true;
    case BrowserKey::FindNext:
    case BrowserKey::FindPrevious:
      if (!find_row_->IsOpen()) {
        OpenFindRow();
      } else {
        Raise();
      }
      find_row_->Step(key == BrowserKey::FindNext ? FindStep::Next : FindStep::Previous);
      return true;
    case BrowserKey::ZoomIn:
      StepZoom(1);
      return true;
    case BrowserKey::ZoomOut:
      StepZoom(-1);
      return true;
    case BrowserKey::ZoomReset:
      StepZoom(0);
      return true;
    case BrowserKey::Print: {
      // The dialog takes the focus; it goes back where the key was pressed,
      // in this window or the main window, once the dialog has closed.
      const wxWeakRef<wxWindow> focus = wxWindow::FindFocus();
      web_browser_->Print();
      if (focus) {
        wxGetTopLevelParent(focus)->Raise();
        focus->SetFocus();
      }
      return true;
    }
    case BrowserKey::FullScreen:
      ToggleFullScreen();
      return true;
    default:
      return false;
  }
}

// Full screen shows the page alone; leaving it gives back what the level
// shows by then (the main window may have changed it meanwhile).
void BrowserWindow::ToggleFullScreen() {
  ShowFullScreen(!IsFullScreen(), wxFULLSCREEN_ALL);
  const LevelShows level = level_shows_;
  SetHeaderVisible(level.header);
  SetRowVisible(level.row);
  SetHeaderControlsVisible(level.header_controls, level.refresh);
}

void BrowserWindow::StepZoom(int direction) {
  FollowHostZoom();
  const int percent = direction == 0 ? 100 : NextZoomStep(zoom_percent_, direction);
  ApplyZoom(percent);
  NoteZoom();
  try {
    zoom_.Set(zoom_host_, percent);
  } catch (...) {
    // The level holds for this run; the log says why it was not kept.
    log_.AddLogLine(platform::MessageOf(std::current_exception()));
  }
}

// As a load starts and as it ends (after any redirect), and before a zoom
// step: a page of another host takes that host's zoom (100 % for one not
// kept). A control that cannot say its address fails the load's report or
// the key as any other command it fails.
void BrowserWindow::FollowHostZoom() {
  const std::string host = HostOfAddress(platform::WideToAnsi(web_browser_->LocationURL()));
  if (host == zoom_host_) return;
  zoom_host_ = host;
  const int percent = zoom_.PercentFor(host);
  const std::string problem = zoom_.TakeReadProblem();
  if (!problem.empty()) log_.AddLogLine(problem);
  if (percent == zoom_percent_) return;
  ApplyZoom(percent);
  if (percent != 100) {
    NoteZoom();
  } else {
    EndZoomNote();
  }
}

void BrowserWindow::ApplyZoom(int percent) {
  web_browser_->SetZoom(percent / 100.0);
  zoom_percent_ = percent;
}

std::string BrowserWindow::CaptionWithoutZoomNote() const {
  const std::string caption = Caption();
  const size_t note = zoom_note_.size();
  if (note == 0 || caption.size() < note ||
      caption.compare(caption.size() - note, note, zoom_note_) != 0) {
    return caption;
  }
  return caption.substr(0, caption.size() - note);
}

void BrowserWindow::NoteZoom() {
  const std::string caption = CaptionWithoutZoomNote();
  zoom_note_ = " - Zoom " + std::to_string(zoom_percent_) + "%";
  SetCaption(caption + zoom_note_);
  zoom_note_timer_.StartOnce(2000);
}

// The note goes, from a caption that still shows it.
void BrowserWindow::EndZoomNote() {
  zoom_note_timer_.Stop();
  const std::string caption = CaptionWithoutZoomNote();
  if (caption != Caption()) SetCaption(caption);
  zoom_note_.clear();
}

void BrowserWindow::ShowCaption(const std::wstring& caption) {
  SetCaption(caption + platform::AnsiToWide(zoom_note_));
}
