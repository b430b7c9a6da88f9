#include "browser/tools/ToolPictures.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cmath>
#include <functional>
#include <memory>

namespace builtin {
namespace {

const wxColour kInk(34, 34, 34);  // the outline of every shape

// Draws on a fresh bitmap of the given size and background through a
// smoothing graphics context, as a cartoon is drawn: filled shapes with a
// dark outline.
wxBitmap Draw(int width, int height, const wxColour& background,
              const std::function<void(wxGraphicsContext&)>& paint) {
  wxBitmap bitmap(width, height, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc) {
      gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
      paint(*gc);
    }
  }
  return bitmap;
}

void Style(wxGraphicsContext& gc, const wxColour& fill, double outline = 2.5) {
  gc.SetBrush(fill.IsOk() ? wxBrush(fill) : *wxTRANSPARENT_BRUSH);
  gc.SetPen(outline > 0 ? wxPen(kInk, static_cast<int>(outline + 0.5)) : *wxTRANSPARENT_PEN);
}

void Ellipse(wxGraphicsContext& gc, double cx, double cy, double rx, double ry,
             const wxColour& fill, double outline = 2.5) {
  Style(gc, fill, outline);
  gc.DrawEllipse(cx - rx, cy - ry, 2 * rx, 2 * ry);
}

void Rounded(wxGraphicsContext& gc, double x, double y, double w, double h, double radius,
             const wxColour& fill, double outline = 2.5) {
  Style(gc, fill, outline);
  gc.DrawRoundedRectangle(x, y, w, h, radius);
}

void Line(wxGraphicsContext& gc, double x1, double y1, double x2, double y2, double width = 2.5,
          const wxColour& colour = kInk) {
  wxPen pen(colour, static_cast<int>(width + 0.5));
  pen.SetCap(wxCAP_ROUND);
  gc.SetPen(pen);
  gc.StrokeLine(x1, y1, x2, y2);
}

// A closed shape through the points, filled and outlined.
void Shape(wxGraphicsContext& gc, std::initializer_list<wxPoint2DDouble> points,
           const wxColour& fill, double outline = 2.5) {
  wxGraphicsPath path = gc.CreatePath();
  bool first = true;
  for (const wxPoint2DDouble& p : points) {
    if (first)
      path.MoveToPoint(p);
    else
      path.AddLineToPoint(p);
    first = false;
  }
  path.CloseSubpath();
  Style(gc, fill, outline);
  gc.DrawPath(path);
}

// An open curve from a through the control point c to b.
void Curve(wxGraphicsContext& gc, wxPoint2DDouble a, wxPoint2DDouble c, wxPoint2DDouble b,
           double width = 2.5) {
  wxGraphicsPath path = gc.CreatePath();
  path.MoveToPoint(a);
  path.AddQuadCurveToPoint(c.m_x, c.m_y, b.m_x, b.m_y);
  wxPen pen(kInk, static_cast<int>(width + 0.5));
  pen.SetCap(wxCAP_ROUND);
  gc.SetPen(pen);
  gc.SetBrush(*wxTRANSPARENT_BRUSH);
  gc.StrokePath(path);
}

}  // namespace

wxBitmap Mascot() {
  return Draw(100, 100, *wxWHITE, [](wxGraphicsContext& gc) {
    const wxColour sea(70, 150, 215), land(90, 185, 90);
    // Feet first, so the body covers their tops.
    Ellipse(gc, 36, 88, 11, 6, wxColour(240, 150, 40));
    Ellipse(gc, 64, 88, 11, 6, wxColour(240, 150, 40));
    Ellipse(gc, 50, 50, 37, 37, sea);
    // Continents, kept inside the globe.
    Shape(gc, {{22, 34}, {34, 24}, {44, 30}, {38, 42}, {26, 46}}, land, 0);
    Shape(gc, {{60, 62}, {74, 56}, {82, 66}, {70, 78}, {60, 74}}, land, 0);
    Shape(gc, {{58, 20}, {70, 18}, {74, 26}, {64, 28}}, land, 0);
    Ellipse(gc, 50, 50, 37, 37, wxNullColour);  // the outline again, over the land
    // Eyes with a shine, cheeks and a wide smile.
    Ellipse(gc, 38, 44, 9, 11, *wxWHITE);
    Ellipse(gc, 62, 44, 9, 11, *wxWHITE);
    Ellipse(gc, 40, 46, 4.5, 5.5, kInk, 0);
    Ellipse(gc, 60, 46, 4.5, 5.5, kInk, 0);
    Ellipse(gc, 41.5, 44, 1.5, 1.5, *wxWHITE, 0);
    Ellipse(gc, 61.5, 44, 1.5, 1.5, *wxWHITE, 0);
    Ellipse(gc, 28, 60, 5, 3, wxColour(240, 120, 140), 0);
    Ellipse(gc, 72, 60, 5, 3, wxColour(240, 120, 140), 0);
    Curve(gc, {36, 62}, {50, 76}, {64, 62}, 3);
    // An antenna with a red knob: the mascot listens to the web.
    Line(gc, 50, 13, 50, 4);
    Ellipse(gc, 50, 4, 3.5, 3.5, wxColour(220, 40, 40), 1.5);
  });
}

wxBitmap Portrait() {
  return Draw(200, 200, wxColour(255, 236, 150), [](wxGraphicsContext& gc) {
    const wxColour skin(250, 205, 160), hair(120, 70, 30);
    // Rays behind the head, as comics draw a shout.
    for (int i = 0; i < 12; ++i) {
      const double a = i * 3.14159265 / 6;
      Line(gc, 95 + 60 * std::cos(a), 95 + 60 * std::sin(a), 95 + 94 * std::cos(a),
           95 + 94 * std::sin(a), 4, wxColour(245, 190, 60));
    }
    Ellipse(gc, 45, 100, 12, 18, skin);  // ears
    Ellipse(gc, 145, 100, 12, 18, skin);
    Ellipse(gc, 95, 100, 52, 64, skin);  // the face
    // Spiky hair.
    Shape(gc,
          {{45, 80},
           {40, 50},
           {58, 60},
           {60, 30},
           {78, 50},
           {90, 22},
           {102, 48},
           {120, 26},
           {126, 54},
           {146, 42},
           {145, 80},
           {120, 58},
           {70, 58}},
          hair);
    // Eyebrows pulled down, eyes squeezed shut into "> <".
    Line(gc, 58, 70, 84, 80, 5);
    Line(gc, 132, 70, 106, 80, 5);
    Line(gc, 64, 86, 80, 93, 3.5);
    Line(gc, 80, 93, 64, 100, 3.5);
    Line(gc, 126, 86, 110, 93, 3.5);
    Line(gc, 110, 93, 126, 100, 3.5);
    // A round nose and sweat drops.
    Ellipse(gc, 95, 112, 9, 8, wxColour(240, 170, 130));
    Shape(gc, {{150, 62}, {155, 74}, {150, 78}, {145, 74}}, wxColour(150, 210, 255), 1.5);
    Shape(gc, {{38, 68}, {42, 78}, {38, 81}, {34, 78}}, wxColour(150, 210, 255), 1.5);
    // The grimace: a wide mouth of clenched teeth.
    Rounded(gc, 62, 128, 66, 24, 9, *wxWHITE, 3);
    Line(gc, 64, 140, 126, 140, 2);
    for (int x = 73; x < 126; x += 10) Line(gc, x, 129, x, 151, 2);
  });
}

wxBitmap HiddenPicture() {
  return Draw(149, 282, wxColour(205, 230, 245), [](wxGraphicsContext& gc) {
    const wxColour wood(170, 110, 60), skin(250, 205, 160), shirt(215, 60, 50),
        trousers(60, 80, 150), cap(40, 120, 60);
    // Floor and a picture frame on the wall.
    Style(gc, wxColour(200, 170, 130), 0);
    gc.DrawRectangle(0, 220, 149, 62);
    Line(gc, 0, 220, 149, 220, 2);
    Rounded(gc, 88, 28, 40, 32, 2, wxColour(255, 250, 220), 2);
    Shape(gc, {{92, 56}, {104, 40}, {112, 50}, {118, 44}, {124, 56}}, wxColour(120, 180, 100), 1.5);
    // The chair: back, seat and legs.
    Rounded(gc, 20, 100, 12, 110, 3, wood);
    Rounded(gc, 20, 150, 88, 12, 3, wood);
    Rounded(gc, 24, 160, 8, 66, 2, wood);
    Rounded(gc, 96, 160, 8, 66, 2, wood);
    // Legs over the seat edge and down to the floor, shoes on the floor.
    Rounded(gc, 38, 134, 70, 22, 10, trousers);
    Rounded(gc, 90, 140, 20, 76, 9, trousers);
    Ellipse(gc, 106, 218, 18, 8, kInk, 0);
    // Body, arms resting on the knees, and a head with a cap on backwards.
    Rounded(gc, 34, 82, 42, 66, 14, shirt);
    Rounded(gc, 58, 96, 40, 14, 7, shirt);
    Ellipse(gc, 100, 104, 8, 7, skin);
    Ellipse(gc, 56, 60, 22, 24, skin);
    Shape(gc, {{34, 52}, {40, 36}, {60, 32}, {76, 42}, {78, 54}}, cap);
    Rounded(gc, 20, 50, 20, 7, 3, cap);
    // A cheeky face: one eye winking, a grin with a tongue out.
    Ellipse(gc, 64, 60, 3, 3.5, kInk, 0);
    Curve(gc, {48, 61}, {52, 57}, {56, 61}, 2);
    Curve(gc, {52, 70}, {62, 78}, {72, 69}, 2.5);
    Ellipse(gc, 64, 75, 4, 4, wxColour(235, 90, 110), 1.5);
  });
}

}  // namespace builtin
