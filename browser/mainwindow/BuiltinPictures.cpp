#include "browser/mainwindow/BuiltinPictures.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

namespace builtin {
namespace {
void Bevel(wxDC& dc, const wxRect& r, const wxColour& light, const wxColour& dark) {
  dc.SetPen(wxPen(light));
  dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
  dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
  dc.SetPen(wxPen(dark));
  dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
  dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
}

constexpr int kButtonWidth = 85;
constexpr int kButtonHeight = 25;
// The panel grey, also used to cut the hole of the stop ring.
const wxColour kFace(192, 192, 192);

// On GTK 3 a memory DC draws through Cairo, which smooths edges by default.
// Crisp pixels keep the symbols sharp at this size and the same on every
// machine, whatever the Cairo version.
void Crisp(wxDC& dc) {
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

void FillPolygon(wxDC& dc, const wxColour& colour, int count, const wxPoint* points) {
  dc.SetPen(wxPen(colour));
  dc.SetBrush(wxBrush(colour));
  dc.DrawPolygon(count, points);
}

// A chevron with its tip at (tip_x, cy); `thickness` is the horizontal width
// of each arm and dir +1 points it right, -1 left.
void Chevron(wxDC& dc, const wxColour& colour, int tip_x, int cy, int half_height, int depth,
             int thickness, int dir) {
  const wxPoint points[] = {
      {tip_x - dir * depth, cy - half_height},
      {tip_x - dir * (depth - thickness), cy - half_height},
      {tip_x + dir * thickness, cy},
      {tip_x - dir * (depth - thickness), cy + half_height},
      {tip_x - dir * depth, cy + half_height},
      {tip_x, cy},
  };
  FillPolygon(dc, colour, 6, points);
}

// A button face with one chevron centred on it.
wxBitmap ChevronButton(int dir) {
  wxBitmap bitmap = BevelPanel(kButtonWidth, kButtonHeight);
  wxMemoryDC dc(bitmap);
  Crisp(dc);
  constexpr int kDepth = 8, kThickness = 4;
  // Centre the whole shape, tip and arms, not just its tip.
  const int tip = kButtonWidth / 2 + dir * (kDepth - kThickness) / 2;
  Chevron(dc, *wxBLACK, tip, kButtonHeight / 2, 7, kDepth, kThickness, dir);
  return bitmap;
}
}  // namespace

wxBitmap BevelPanel(int width, int height) {
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(kFace));
  dc.Clear();
  Bevel(dc, wxRect(0, 0, width, height), *wxWHITE, wxColour(128, 128, 128));
  Bevel(dc, wxRect(1, 1, width - 2, height - 2), wxColour(223, 223, 223), wxColour(160, 160, 160));
  return bitmap;
}

wxBitmap ProgressTrack() {
  wxBitmap bitmap(430, 20, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(192, 192, 192)));
  dc.Clear();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(40, 40, 48)));
  dc.DrawRectangle(2, 6, 426, 8);
  Bevel(dc, wxRect(2, 6, 426, 8), wxColour(16, 16, 16), wxColour(96, 96, 104));
  return bitmap;
}

wxBitmap ProgressPointer() {
  wxBitmap bitmap = BevelPanel(30, 20);
  wxMemoryDC dc(bitmap);
  dc.SetPen(wxPen(wxColour(64, 64, 64)));
  for (int x = 11; x <= 19; x += 4) dc.DrawLine(x, 5, x, 15);
  return bitmap;
}

wxBitmap BackButton() { return ChevronButton(-1); }

wxBitmap ForwardButton() { return ChevronButton(1); }

wxBitmap StopButton() {
  wxBitmap bitmap = BevelPanel(kButtonWidth, kButtonHeight);
  wxMemoryDC dc(bitmap);
  Crisp(dc);
  // A filled red disc with a face-coloured disc over it: the ring comes out
  // the same width everywhere, which a thick pen does not promise.
  const wxPoint centre(kButtonWidth / 2, kButtonHeight / 2);
  dc.SetPen(wxPen(wxColour(208, 0, 0)));
  dc.SetBrush(wxBrush(wxColour(208, 0, 0)));
  dc.DrawCircle(centre, 8);
  dc.SetPen(wxPen(kFace));
  dc.SetBrush(wxBrush(kFace));
  dc.DrawCircle(centre, 5);
  return bitmap;
}

wxBitmap RefreshButton() {
  wxBitmap bitmap = BevelPanel(kButtonWidth, kButtonHeight);
  wxMemoryDC dc(bitmap);
  Crisp(dc);
  const int cx = kButtonWidth / 2;
  // Up arrowhead, shaft, down arrowhead, traced as one outline.
  const wxPoint points[] = {
      {cx, 3},  {cx + 6, 9},  {cx + 2, 9},  {cx + 2, 15}, {cx + 6, 15},
      {cx, 21}, {cx - 6, 15}, {cx - 2, 15}, {cx - 2, 9},  {cx - 6, 9},
  };
  FillPolygon(dc, wxColour(0, 64, 224), 10, points);
  return bitmap;
}

wxBitmap GoButton() {
  constexpr int kWidth = 75, kHeight = 21;
  wxBitmap bitmap = BevelPanel(kWidth, kHeight);
  wxMemoryDC dc(bitmap);
  Crisp(dc);
  constexpr int kStep = 8, kDepth = 5, kThickness = 3;
  constexpr int kGroup = 2 * kStep + kDepth + kThickness;
  const int first_tip = (kWidth - kGroup) / 2 + kDepth;
  for (int i = 0; i < 3; ++i)
    Chevron(dc, wxColour(0, 160, 0), first_tip + i * kStep, kHeight / 2, 5, kDepth, kThickness, 1);
  return bitmap;
}

}  // namespace builtin
