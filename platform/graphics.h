// Picture controls painted on their window's surface rather than being windows
// of their own: the surface draws them in creation order, each over the ones
// before, and routes the mouse to the topmost visible one under it. A left
// press holds the mouse for that control until the release; a release inside
// it clicks first and reports the mouse-up after, so a failing click leaves the
// mouse-up unreported. Child windows of the surface (edits, the web view) lie
// above every picture. Picture buttons given a keyboard order take part in the
// window's Tab order beside the child windows.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Whether a bitmap file holds all the pixel data its header promises.
bool BitmapDataComplete(const std::vector<uint8_t>& bytes);

// The widest and tallest picture a skin file may hold. The largest skin
// picture is 440 x 92 (the browser window stretches its header itself), so
// 2048 leaves room for pictures drawn at four times that size. The decoder
// makes every pixel the header claims in memory, whatever the file holds: a
// compressed file of 1 KB claiming 20000 x 20000 pixels would take gigabytes
// and seconds before the first window.
inline constexpr int64_t kLargestSkinPictureSide = 2048;

// Whether a bitmap's header claims at most kLargestSkinPictureSide pixels
// each way; false for a file too short to have a header.
bool BitmapWithinSkinSize(const std::vector<uint8_t>& bytes);

class GraphicSurface;
class MenuItem;

enum class MouseButton { Left, Right, Middle };

class Picture {
 public:
  Picture(GraphicSurface* surface, const wxRect& bounds, std::string name);

  // What the picture is ("Go", "Background"): a screen reader says it for a
  // picture that acts as a button, and tests find pictures by it.
  const std::string& Name() const { return name_; }

  const wxRect& Bounds() const { return bounds_; }
  void SetBounds(const wxRect& bounds);
  void SetLeft(int left);
  int Left() const { return bounds_.x; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // Drawn at its natural size from the top-left corner and cut at the edges,
  // or stretched over the control when Stretch is set.
  void SetBitmap(const wxBitmap& bitmap);
  // Loads a Windows bitmap file afresh: "Cannot open file %s" when it cannot
  // be opened (bytefile.h: ReadStream), "Bitmap image is not valid" when it is
  // no bitmap, holds less than its header promises or claims more pixels than
  // a skin takes (refused before decoding); the picture shown stays as it was
  // on failure.
  void LoadFromFile(const std::string& name);
  const wxBitmap& Bitmap() const { return bitmap_; }
  void SetStretch(bool stretch);
  void Invalidate();
  // Whether a picture button shows its pressed picture (its owner says so
  // when it changes the picture).
  bool Pressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }

  // What a left click on it runs: mouse-down, the click, mouse-up (skipped
  // when the click fails, as for the mouse). A screen reader's press of a
  // picture button runs this.
  void ClickAsMouseDoes();

  // A picture that shows a quantity (the progress pointer) is read by a
  // screen reader as a progress bar at this value, from 0 to maximum.
  void ShowValue(double value, double maximum);
  bool ShowsValue() const { return shows_value_; }
  double Value() const { return value_; }
  double Maximum() const { return maximum_; }

  std::function<void()> OnClick;
  std::function<void(MouseButton)> OnMouseDown;
  std::function<void(MouseButton)> OnMouseUp;
  std::function<void()> OnMouseMove;
  MenuItem* ContextMenu = nullptr;  // opened by a right click; else the window's

 private:
  friend class GraphicSurface;
  void Paint(wxDC& dc) const;

  GraphicSurface* surface_;
  std::string name_;
  wxRect bounds_;
  bool pressed_ = false;
  bool shows_value_ = false;
  double value_ = 0, maximum_ = 0;
  bool visible_ = true;
  bool stretch_ = false;
  wxBitmap bitmap_;
};

class GraphicSurface : public wxPanel {
 public:
  explicit GraphicSurface(wxWindow* parent);
  ~GraphicSurface() override;

  // The surface owns its pictures; they are drawn in the order added.
  Picture* AddPicture(const wxRect& bounds, const std::string& name);
  // A picture that runs command when clicked, showing picture until a skin
  // replaces it.
  Picture* AddPictureButton(const wxRect& bounds, const std::string& name, const wxBitmap& picture,
                            std::function<void()> command);

  // The picture a mouse event at this client point goes to, nullptr for none.
  Picture* PictureAt(const wxPoint& point) const;
  // The first picture of that name, nullptr for none.
  Picture* PictureNamed(const std::string& name) const;
  // Every picture, in the order added.
  std::vector<Picture*> Pictures() const;
  // Whether a click can reach the picture: it is visible and no shown child
  // window covers its middle.
  bool Reachable(const Picture* picture) const;

  // The picture buttons the keyboard reaches, in their Tab order, and where
  // they stand among the surface's child windows: just before `before`, or
  // after them all. Tab and Shift+Tab go through them as through the child
  // windows (one a click cannot reach is passed over); the one the keyboard
  // is on is drawn with a focus mark while its window is active, and Space
  // or Enter clicks it as the mouse does.
  void SetKeyboardOrder(std::vector<Picture*> buttons, wxWindow* before = nullptr);
  const std::vector<Picture*>& KeyboardOrder() const { return keyboard_order_; }
  wxWindow* KeyboardOrderBefore() const { return keyboard_order_before_; }
  // The picture button of the keyboard order that has the keyboard focus;
  // nullptr while a child window, or no control of this surface, has it.
  Picture* FocusedPicture() const;
  // Gives a picture button of the keyboard order the keyboard focus.
  void FocusPicture(Picture* button);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void FocusChanged(wxFocusEvent& event, bool focused);
  void PaintFocusMark(wxDC& dc, const Picture& button) const;
  void OnMouse(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void ShowPopup(Picture* target, const wxPoint& point);

  std::vector<std::unique_ptr<Picture>> pictures_;
  std::vector<Picture*> keyboard_order_;
  wxWindow* keyboard_order_before_ = nullptr;
  // The picture button the keyboard was last on: it has the focus whenever
  // the surface itself has it.
  Picture* keyboard_on_ = nullptr;
  int key_held_ = 0;  // the key that pressed it, until released
  Picture* captured_ = nullptr;
  // Where the right button went down (a picture, or nullptr for the bare
  // surface), while it is down: only a release over the same place opens the
  // popup menu.
  bool right_down_ = false;
  Picture* right_down_on_ = nullptr;
};

}  // namespace platform
