#include "browser/mainwindow/BuiltinPictures.h"

#include <wx/dcmemory.h>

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
}  // namespace

wxBitmap BevelPanel(int width, int height) {
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(192, 192, 192)));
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

}  // namespace builtin
