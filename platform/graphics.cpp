#include "platform/graphics.h"

#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <optional>

#include "platform/accessibility.h"
#include "platform/bytefile.h"
#include "platform/errors.h"
#include "platform/menus.h"
#include "platform/tabfocus.h"

namespace platform {

Picture::Picture(GraphicSurface* surface, const wxRect& bounds, std::string name)
    : surface_(surface), name_(std::move(name)), bounds_(bounds) {}

void Picture::Invalidate() { surface_->RefreshRect(bounds_, false); }

void Picture::SetBounds(const wxRect& bounds) {
  if (bounds == bounds_) return;
  Invalidate();
  bounds_ = bounds;
  Invalidate();
}

void Picture::SetLeft(int left) {
  SetBounds(wxRect(left, bounds_.y, bounds_.width, bounds_.height));
}

void Picture::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Invalidate();
}

void Picture::ClickAsMouseDoes() {
  if (OnMouseDown) OnMouseDown(MouseButton::Left);
  if (OnClick) OnClick();
  if (OnMouseUp) OnMouseUp(MouseButton::Left);
}

void Picture::ShowValue(double value, double maximum) {
  const bool changed = !shows_value_ || value != value_ || maximum != maximum_;
  shows_value_ = true;
  value_ = value;
  maximum_ = maximum;
  if (changed) PictureValueChanged(this);
}

void Picture::SetBitmap(const wxBitmap& bitmap) {
  bitmap_ = bitmap;
  Invalidate();
}

namespace {

uint32_t LittleEndian(const std::vector<uint8_t>& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

// What the header of a bitmap file says about its pixels.
struct BitmapHeader {
  uint64_t data_offset = 0;
  uint64_t width = 0, height = 0, bit_count = 0, compression = 0, image_size = 0;
};

constexpr size_t kFileHeader = 14;

std::optional<BitmapHeader> ReadBitmapHeader(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kFileHeader + 12 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  BitmapHeader header;
  header.data_offset = LittleEndian(bytes, 10, 4);
  const uint32_t info_size = LittleEndian(bytes, 14, 4);
  if (info_size == 12) {  // the old core header: 16-bit sizes
    header.width = LittleEndian(bytes, 18, 2);
    header.height = LittleEndian(bytes, 20, 2);
    header.bit_count = LittleEndian(bytes, 24, 2);
    return header;
  }
  if (info_size < 40 || bytes.size() < kFileHeader + 40) return std::nullopt;
  // A negative height stores the rows top-down; a negative width is read as
  // its size too.
  header.width = static_cast<uint64_t>(
      std::abs(static_cast<int64_t>(static_cast<int32_t>(LittleEndian(bytes, 18, 4)))));
  header.height = static_cast<uint64_t>(
      std::abs(static_cast<int64_t>(static_cast<int32_t>(LittleEndian(bytes, 22, 4)))));
  header.bit_count = LittleEndian(bytes, 28, 2);
  header.compression = LittleEndian(bytes, 30, 4);
  header.image_size = LittleEndian(bytes, 34, 4);
  return header;
}

}  // namespace

bool BitmapDataComplete(const std::vector<uint8_t>& bytes) {
  const std::optional<BitmapHeader> header = ReadBitmapHeader(bytes);
  if (!header || header->data_offset > bytes.size()) return false;
  const uint64_t available = bytes.size() - header->data_offset;
  constexpr uint32_t kUncompressed = 0, kBitFields = 3;
  // Compressed data says how long it is; rows of plain data are padded to
  // whole 32-bit words. A row is below 2^46 bytes; the rows together are
  // compared by division, as a header may promise more than 64 bits count.
  if (header->compression != kUncompressed && header->compression != kBitFields) {
    return header->image_size <= available;
  }
  const uint64_t row_size = (header->width * header->bit_count + 31) / 32 * 4;
  return row_size == 0 || header->height <= available / row_size;
}

bool BitmapWithinSkinSize(const std::vector<uint8_t>& bytes) {
  const std::optional<BitmapHeader> header = ReadBitmapHeader(bytes);
  return header && header->width <= static_cast<uint64_t>(kLargestSkinPictureSide) &&
         header->height <= static_cast<uint64_t>(kLargestSkinPictureSide);
}

void Picture::LoadFromFile(const std::string& name) {
  const std::vector<uint8_t> bytes = ReadStream(name);
  // The decoder fills missing rows with black; a file shorter than its header
  // promises is as invalid as any other broken bitmap. It also makes every
  // pixel the header claims, so a claim beyond any skin picture is refused
  // before it starts.
  if (!BitmapDataComplete(bytes) || !BitmapWithinSkinSize(bytes)) {
    throw Exception("Bitmap image is not valid");
  }
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  wxImage image;
  {
    wxLogNull quiet;  // a bad file is our error to raise, not a log window
    image.LoadFile(stream, wxBITMAP_TYPE_BMP);
  }
  if (!image.IsOk()) throw Exception("Bitmap image is not valid");
  SetBitmap(wxBitmap(image));
}

void Picture::SetStretch(bool stretch) {
  stretch_ = stretch;
  Invalidate();
}

void Picture::Paint(wxDC& dc) const {
  if (!visible_ || !bitmap_.IsOk()) return;
  wxDCClipper clip(dc, bounds_);
  if (stretch_ && (bitmap_.GetWidth() != bounds_.width || bitmap_.GetHeight() != bounds_.height)) {
    wxImage scaled =
        bitmap_.ConvertToImage().Scale(std::max(1, bounds_.width), std::max(1, bounds_.height));
    dc.DrawBitmap(wxBitmap(scaled), bounds_.GetTopLeft());
  } else {
    dc.DrawBitmap(bitmap_, bounds_.GetTopLeft());
  }
}

GraphicSurface::GraphicSurface(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &GraphicSurface::OnPaint, this);
  for (auto type :
       {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK,
        wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_DCLICK, wxEVT_MIDDLE_UP, wxEVT_MOTION}) {
    Bind(type, &GraphicSurface::OnMouse, this);
  }
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &GraphicSurface::OnCaptureLost, this);
  // The surface itself has the focus only for the picture button the
  // keyboard is on: its window's activation and the focus moving to or from
  // the surface show or hide the mark, and a screen reader hears the button.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) { FocusChanged(event, true); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) { FocusChanged(event, false); });
  ExposePictures(this);
}

GraphicSurface::~GraphicSurface() {
  StopTraversingSurface(this);
  ForgetPictures(this);
}

Picture* GraphicSurface::AddPicture(const wxRect& bounds, const std::string& name) {
  pictures_.push_back(std::make_unique<Picture>(this, bounds, name));
  return pictures_.back().get();
}

Picture* GraphicSurface::AddPictureButton(const wxRect& bounds, const std::string& name,
                                          const wxBitmap& picture, std::function<void()> command) {
  Picture* button = AddPicture(bounds, name);
  button->SetBitmap(picture);
  button->OnClick = std::move(command);
  return button;
}

Picture* GraphicSurface::PictureAt(const wxPoint& point) const {
  for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it) {
    if ((*it)->Visible() && (*it)->Bounds().Contains(point)) return it->get();
  }
  return nullptr;
}

Picture* GraphicSurface::PictureNamed(const std::string& name) const {
  for (const auto& picture : pictures_) {
    if (picture->Name() == name) return picture.get();
  }
  return nullptr;
}

std::vector<Picture*> GraphicSurface::Pictures() const {
  std::vector<Picture*> all;
  for (const auto& picture : pictures_) all.push_back(picture.get());
  return all;
}

bool GraphicSurface::Reachable(const Picture* picture) const {
  if (!picture->Visible()) return false;
  const wxPoint middle = picture->Bounds().GetPosition() + picture->Bounds().GetSize() / 2;
  for (const wxWindow* child : GetChildren()) {
    if (!child->IsTopLevel() && child->IsShown() && child->GetRect().Contains(middle)) return false;
  }
  return true;
}

void GraphicSurface::SetKeyboardOrder(std::vector<Picture*> buttons, wxWindow* before) {
  if (keyboard_order_.empty()) {
    TraverseSurfaceByKeyboard(this);
    Bind(wxEVT_KEY_DOWN, &GraphicSurface::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &GraphicSurface::OnKeyUp, this);
  }
  keyboard_order_ = std::move(buttons);
  keyboard_order_before_ = before;
}

void GraphicSurface::FocusChanged(wxFocusEvent& event, bool focused) {
  event.Skip();
  key_held_ = 0;  // its release goes where the focus went
  if (keyboard_on_ == nullptr) return;
  keyboard_on_->Invalidate();
  if (!focused) PictureFocusLeft(this, keyboard_on_);
}

Picture* GraphicSurface::FocusedPicture() const {
  return SurfaceIsFocus(this) ? keyboard_on_ : nullptr;
}

void GraphicSurface::FocusPicture(Picture* button) {
  Picture* was = FocusedPicture();
  if (was == button) return;
  keyboard_on_ = button;
  PictureFocusMoved(this, was, button);
  if (was != nullptr) was->Invalidate();
  button->Invalidate();
  if (!SurfaceIsFocus(this)) GrabSurfaceFocus(this);
}

namespace {
bool PressesButton(const wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  return event.GetModifiers() == wxMOD_NONE && (key == WXK_SPACE || key == WXK_NUMPAD_SPACE ||
                                                key == WXK_RETURN || key == WXK_NUMPAD_ENTER);
}
}  // namespace

void GraphicSurface::OnKeyDown(wxKeyEvent& event) {
  Picture* button = FocusedPicture();
  if (button == nullptr || !PressesButton(event)) {
    event.Skip();
    return;
  }
  // A key held down presses once, as a button held down with the mouse (the
  // toolkit's own word on repeats cannot be trusted: it calls every press one).
  const bool repeat = key_held_ == event.GetKeyCode();
  key_held_ = event.GetKeyCode();
  if (!repeat && Reachable(button)) button->ClickAsMouseDoes();
}

void GraphicSurface::OnKeyUp(wxKeyEvent& event) {
  event.Skip();
  if (event.GetKeyCode() == key_held_) key_held_ = 0;
}

void GraphicSurface::PaintFocusMark(wxDC& dc, const Picture& button) const {
  // Dashes of black over white show on light and dark skin pictures alike.
  const wxRect mark = wxRect(button.Bounds()).Deflate(2);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.SetPen(wxPen(*wxWHITE, 1));
  dc.DrawRectangle(mark);
  dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
  dc.DrawRectangle(mark);
}

void GraphicSurface::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  for (const auto& picture : pictures_) picture->Paint(dc);
  // As the toolkit draws a focus: only while the window is active.
  if (keyboard_on_ != nullptr && keyboard_on_->Visible() && SurfaceHasFocus(this)) {
    PaintFocusMark(dc, *keyboard_on_);
  }
}

void GraphicSurface::OnCaptureLost(wxMouseCaptureLostEvent&) { captured_ = nullptr; }

void GraphicSurface::ShowPopup(Picture* target, const wxPoint& point) {
  // A picture without a popup menu of its own offers its window's.
  MenuItem* menu = target && target->ContextMenu ? target->ContextMenu : PopupMenuOf(GetParent());
  if (menu) ShowPopupMenu(this, *menu, point);
}

void GraphicSurface::OnMouse(wxMouseEvent& event) {
  const wxPoint point = event.GetPosition();
  const wxEventType type = event.GetEventType();

  if (type == wxEVT_MOTION) {
    Picture* target = captured_ ? captured_ : PictureAt(point);
    if (target && target->OnMouseMove) target->OnMouseMove();
    return;
  }
  if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
    Picture* target = PictureAt(point);
    if (!target) return;
    captured_ = target;
    if (!HasCapture()) CaptureMouse();
    if (target->OnMouseDown) target->OnMouseDown(MouseButton::Left);
    return;
  }
  if (type == wxEVT_LEFT_UP) {
    Picture* target = captured_ ? captured_ : PictureAt(point);
    const bool was_captured = captured_ != nullptr;
    captured_ = nullptr;
    if (HasCapture()) ReleaseMouse();
    if (!target) return;
    // Click first, mouse-up after: an error in the command skips the mouse-up.
    if (was_captured && target->Visible() && target->Bounds().Contains(point) && target->OnClick) {
      target->OnClick();
    }
    if (target->OnMouseUp) target->OnMouseUp(MouseButton::Left);
    return;
  }
  // Other buttons neither hold the mouse nor click; their events go to the
  // picture under the mouse.
  // A second press soon after the first comes as a double click: a press all the same.
  const bool right_down = type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_DCLICK;
  const bool right = right_down || type == wxEVT_RIGHT_UP;
  const MouseButton button = right ? MouseButton::Right : MouseButton::Middle;
  // The system sends the release of a press made here even when the mouse has
  // left the window since; it is over nothing of this surface then.
  const bool inside = GetClientRect().Contains(point);
  Picture* target = inside ? PictureAt(point) : nullptr;
  if (right_down || type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_DCLICK) {
    if (right_down) {
      right_down_ = true;
      right_down_on_ = target;
    }
    if (target && target->OnMouseDown) target->OnMouseDown(button);
    return;
  }
  if (target && target->OnMouseUp) target->OnMouseUp(button);
  if (type != wxEVT_RIGHT_UP) return;
  // A release away from where the button went down opens nothing, like a
  // left click released elsewhere.
  const bool same_place = right_down_ && inside && target == right_down_on_;
  right_down_ = false;
  right_down_on_ = nullptr;
  if (same_place) ShowPopup(target, point);
}

}  // namespace platform
