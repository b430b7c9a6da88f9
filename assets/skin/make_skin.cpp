// Draws the default skin: the window backgrounds, the button faces and the
// progress pictures, written as 24-bit uncompressed Windows bitmaps into the
// folder named on the command line.
//
// The pictures are drawn here at build time rather than kept as binary files,
// so they can be reviewed and changed as code. Everything is integer or
// plain double arithmetic with no randomness, so every run writes the same
// bytes.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// Mixes `over` onto `under` by weight/total, rounding to the nearest value.
Rgb Mix(Rgb under, Rgb over, int weight, int total) {
  auto channel = [&](int a, int b) {
    return static_cast<uint8_t>((a * (total - weight) + b * weight + total / 2) / total);
  };
  return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b)};
}

// A point test in pixel space, where pixel (x, y) covers [x, x+1) x [y, y+1).
using Shape = std::function<bool(double x, double y)>;

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

  int width() const { return width_; }
  int height() const { return height_; }

  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[Index(x, y)] = c;
  }
  Rgb Get(int x, int y) const { return pixels_[Index(x, y)]; }

  void FillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, c);
  }

  // Each row one colour, so the picture can be stretched sideways freely.
  void VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
    for (int j = 0; j < h; ++j) {
      const Rgb c = h > 1 ? Mix(top, bottom, j, h - 1) : top;
      for (int i = x; i < x + w; ++i) Set(i, y + j, c);
    }
  }

  void HLine(int x0, int x1, int y, Rgb c) {
    for (int i = x0; i <= x1; ++i) Set(i, y, c);
  }
  void VLine(int x, int y0, int y1, Rgb c) {
    for (int j = y0; j <= y1; ++j) Set(x, j, c);
  }

  // Fills a shape with 4x4 samples per pixel inside the given box, so the
  // slanted and round edges of the icons come out smooth.
  void Fill(int x0, int y0, int x1, int y1, Rgb c, const Shape& inside) {
    constexpr int kGrid = 4;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
        int hits = 0;
        for (int j = 0; j < kGrid; ++j)
          for (int i = 0; i < kGrid; ++i)
            if (inside(x + (i + 0.5) / kGrid, y + (j + 0.5) / kGrid)) ++hits;
        if (hits > 0) Set(x, y, Mix(Get(x, y), c, hits, kGrid * kGrid));
      }
    }
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// ---- Bitmap file -----------------------------------------------------------

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// BITMAPFILEHEADER + BITMAPINFOHEADER, 24 bits, BI_RGB, rows bottom-up and
// padded to four bytes: the plainest form every bitmap reader accepts.
std::vector<uint8_t> EncodeBmp(const Canvas& canvas) {
  constexpr uint32_t kHeaderSize = 14 + 40;
  const uint32_t row_size = (static_cast<uint32_t>(canvas.width()) * 3 + 3) & ~3u;
  const uint32_t image_size = row_size * static_cast<uint32_t>(canvas.height());
  std::vector<uint8_t> out;
  out.reserve(kHeaderSize + image_size);
  out.push_back('B');
  out.push_back('M');
  Put32(out, kHeaderSize + image_size);  // bfSize
  Put32(out, 0);                         // bfReserved1, bfReserved2
  Put32(out, kHeaderSize);               // bfOffBits
  Put32(out, 40);                        // biSize
  Put32(out, static_cast<uint32_t>(canvas.width()));
  Put32(out, static_cast<uint32_t>(canvas.height()));  // positive: bottom-up
  Put16(out, 1);                                       // biPlanes
  Put16(out, 24);                                      // biBitCount
  Put32(out, 0);                                       // biCompression = BI_RGB
  Put32(out, image_size);                              // biSizeImage
  Put32(out, 2835);                                    // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);  // biClrUsed
  Put32(out, 0);  // biClrImportant
  for (int y = canvas.height() - 1; y >= 0; --y) {
    uint32_t written = 0;
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb c = canvas.Get(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
      written += 3;
    }
    for (; written < row_size; ++written) out.push_back(0);
  }
  return out;
}

// ---- Text ------------------------------------------------------------------

// A 5x7 pixel font holding only the letters the button labels use. Rows 7 and
// 8 are the descender, used by 'p' alone.
struct Glyph {
  char letter;
  std::array<std::string_view, 9> rows;
};

constexpr int kGlyphWidth = 5;
constexpr int kGlyphAdvance = 6;
constexpr int kCapHeight = 7;

// clang-format off
constexpr Glyph kFont[] = {
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####.", ".....", "....."}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#....", ".....", "....."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####", ".....", "....."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#", ".....", "....."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####.", ".....", "....."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####", ".....", "....."}},
    {'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###.", ".....", "....."}},
    {'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####", ".....", "....."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###.", ".....", "....."}},
    {'f', {"..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#...", ".....", "....."}},
    {'h', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#", ".....", "....."}},
    {'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#.", ".....", "....."}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    {'p', {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#....", ".....", "....."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####.", ".....", "....."}},
    {'t', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##.", ".....", "....."}},
    {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", ".....", "....."}},
};
// clang-format on

const Glyph* FindGlyph(char letter) {
  for (const Glyph& g : kFont)
    if (g.letter == letter) return &g;
  return nullptr;
}

int TextWidth(std::string_view text) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * kGlyphAdvance - 1;
}

void DrawText(Canvas& canvas, int x, int y, std::string_view text, Rgb c) {
  for (char letter : text) {
    if (const Glyph* g = FindGlyph(letter)) {
      for (int row = 0; row < static_cast<int>(g->rows.size()); ++row)
        for (int col = 0; col < kGlyphWidth; ++col)
          if (g->rows[row][col] == '#') canvas.Set(x + col, y + row, c);
    }
    x += kGlyphAdvance;
  }
}

// ---- Shapes ----------------------------------------------------------------

struct Point {
  double x, y;
};

Shape Polygon(std::vector<Point> points) {
  return [points = std::move(points)](double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point& a = points[i];
      const Point& b = points[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  };
}

Shape Ring(Point c, double inner, double outer) {
  return [=](double x, double y) {
    const double d2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
    return d2 >= inner * inner && d2 <= outer * outer;
  };
}

// A chevron whose tip sits at (tip_x, cy): `depth` is how far the arms reach
// back, `thickness` the horizontal width of each arm. dir +1 points right.
Shape Chevron(double tip_x, double cy, double half_height, double depth, double thickness,
              int dir) {
  const double d = dir;
  return Polygon({{tip_x - d * depth, cy - half_height},
                  {tip_x - d * (depth - thickness), cy - half_height},
                  {tip_x + d * thickness, cy},
                  {tip_x - d * (depth - thickness), cy + half_height},
                  {tip_x - d * depth, cy + half_height},
                  {tip_x, cy}});
}

// ---- Palette ---------------------------------------------------------------

constexpr Rgb kPanelTop{48, 54, 64};
constexpr Rgb kPanelBottom{22, 25, 31};
constexpr Rgb kPanelShine{86, 95, 110};
constexpr Rgb kPanelEdge{8, 9, 12};
constexpr Rgb kWell{13, 15, 19};
constexpr Rgb kWellShadow{4, 5, 7};
constexpr Rgb kWellLight{74, 81, 94};
constexpr Rgb kFaceTop{84, 92, 107};
constexpr Rgb kFaceBottom{46, 51, 60};
constexpr Rgb kFaceShine{122, 132, 150};
constexpr Rgb kPressedTop{26, 29, 35};
constexpr Rgb kPressedBottom{38, 43, 51};
constexpr Rgb kPressedShadow{12, 13, 16};
constexpr Rgb kBorder{8, 9, 12};
constexpr Rgb kLabel{232, 236, 242};
constexpr Rgb kPressedLabel{200, 206, 216};
constexpr Rgb kLabelShadow{14, 16, 20};
constexpr Rgb kArrow{150, 200, 255};
constexpr Rgb kStopRed{232, 66, 58};
constexpr Rgb kRefreshBlue{72, 156, 255};
constexpr Rgb kGoGreen{88, 214, 108};
constexpr Rgb kProgressTrack{10, 12, 15};

// ---- Pieces ----------------------------------------------------------------

// A recessed well `margin` pixels around a control: shadow on the top and left
// edges, light on the bottom and right, as if cut into the panel.
void Well(Canvas& canvas, int x, int y, int w, int h, int margin) {
  const int left = x - margin, top = y - margin;
  const int right = x + w - 1 + margin, bottom = y + h - 1 + margin;
  canvas.FillRect(left, top, right - left + 1, bottom - top + 1, kWell);
  canvas.HLine(left, right, top, kWellShadow);
  canvas.VLine(left, top, bottom, kWellShadow);
  canvas.HLine(left, right, bottom, kWellLight);
  canvas.VLine(right, top + 1, bottom, kWellLight);
}

// The face shared by every button. A pressed face is darker with the shadow
// on the inside top and left, as if pushed into the panel.
void ButtonFace(Canvas& canvas, bool pressed) {
  const int w = canvas.width(), h = canvas.height();
  if (pressed) {
    canvas.VerticalGradient(0, 0, w, h, kPressedTop, kPressedBottom);
    canvas.HLine(1, w - 2, 1, kPressedShadow);
    canvas.VLine(1, 1, h - 2, kPressedShadow);
  } else {
    canvas.VerticalGradient(0, 0, w, h, kFaceTop, kFaceBottom);
    canvas.HLine(1, w - 2, 1, kFaceShine);
    canvas.VLine(1, 2, h - 3, Mix(kFaceShine, kFaceTop, 1, 2));
  }
  canvas.HLine(0, w - 1, 0, kBorder);
  canvas.HLine(0, w - 1, h - 1, kBorder);
  canvas.VLine(0, 0, h - 1, kBorder);
  canvas.VLine(w - 1, 0, h - 1, kBorder);
}

void Label(Canvas& canvas, int x, int y, std::string_view text, bool pressed) {
  DrawText(canvas, x, y + 1, text, kLabelShadow);
  DrawText(canvas, x, y, text, pressed ? kPressedLabel : kLabel);
}

constexpr int kIconSize = 14;
constexpr int kIconGap = 5;

// Draws an icon of kIconSize square and a label beside it, centred as a group.
// A pressed button has its content one pixel down and to the right.
using Icon = std::function<void(Canvas&, double left, double cy)>;

Canvas IconButton(int w, int h, bool pressed, std::string_view text, const Icon& icon) {
  Canvas canvas(w, h, kFaceTop);
  ButtonFace(canvas, pressed);
  const int shift = pressed ? 1 : 0;
  const int group = kIconSize + kIconGap + TextWidth(text);
  const int left = (w - group) / 2 + shift;
  const int text_top = (h - kCapHeight) / 2 + shift;
  icon(canvas, left, text_top + kCapHeight / 2.0);
  Label(canvas, left + kIconSize + kIconGap, text_top, text, pressed);
  return canvas;
}

void BackIcon(Canvas& canvas, double left, double cy) {
  canvas.Fill(static_cast<int>(left), static_cast<int>(cy) - 8, static_cast<int>(left) + 14,
              static_cast<int>(cy) + 8, kArrow, Chevron(left + 3, cy, 6.5, 7, 3.5, -1));
}

void ForwardIcon(Canvas& canvas, double left, double cy) {
  canvas.Fill(static_cast<int>(left), static_cast<int>(cy) - 8, static_cast<int>(left) + 14,
              static_cast<int>(cy) + 8, kArrow, Chevron(left + 8.5, cy, 6.5, 7, 3.5, 1));
}

void StopIcon(Canvas& canvas, double left, double cy) {
  const Point c{left + kIconSize / 2.0, cy};
  const int x0 = static_cast<int>(left) - 1, y0 = static_cast<int>(cy) - 8;
  canvas.Fill(x0, y0, x0 + 16, y0 + 16, kStopRed, Ring(c, 4.6, 6.8));
  canvas.Fill(
      x0, y0, x0 + 16, y0 + 16, kStopRed,
      Polygon({{c.x - 2, c.y - 2}, {c.x + 2, c.y - 2}, {c.x + 2, c.y + 2}, {c.x - 2, c.y + 2}}));
}

// A circular arrow: a ring open at the upper right, with an arrowhead at the
// end of the arc pointing on round the circle into the gap.
void RefreshIcon(Canvas& canvas, double left, double cy) {
  const Point c{left + kIconSize / 2.0, cy};
  constexpr double kInner = 4.0, kOuter = 6.4;
  constexpr double kGapFrom = -0.35, kGapTo = 0.75;  // radians, counter-clockwise from east
  const Shape ring = Ring(c, kInner, kOuter);
  const Shape arc = [=](double x, double y) {
    const double angle = std::atan2(c.y - y, x - c.x);
    return ring(x, y) && !(angle > kGapFrom && angle < kGapTo);
  };
  // The head sits on the arc end at kGapTo and points clockwise, into the gap.
  const double mid = (kInner + kOuter) / 2;
  const Point end{c.x + mid * std::cos(kGapTo), c.y - mid * std::sin(kGapTo)};
  const Point radial{std::cos(kGapTo), -std::sin(kGapTo)};
  const Point tangent{std::sin(kGapTo), std::cos(kGapTo)};  // clockwise on screen
  constexpr double kHalfBase = 3.6, kLength = 4.2;
  const Shape head = Polygon({{end.x + radial.x * kHalfBase, end.y + radial.y * kHalfBase},
                              {end.x - radial.x * kHalfBase, end.y - radial.y * kHalfBase},
                              {end.x + tangent.x * kLength, end.y + tangent.y * kLength}});
  const int x0 = static_cast<int>(left) - 2, y0 = static_cast<int>(cy) - 9;
  canvas.Fill(x0, y0, x0 + 18, y0 + 18, kRefreshBlue,
              [&](double x, double y) { return arc(x, y) || head(x, y); });
}

Canvas GoButton(bool pressed) {
  constexpr int kW = 75, kH = 21;
  Canvas canvas(kW, kH, kFaceTop);
  ButtonFace(canvas, pressed);
  const int shift = pressed ? 1 : 0;
  constexpr int kChevronStep = 7;
  constexpr double kDepth = 4.5, kThickness = 2.4;
  constexpr std::string_view kText = "Go";
  const int chevrons_width = 2 * kChevronStep + static_cast<int>(kDepth + kThickness);
  const int group = TextWidth(kText) + 6 + chevrons_width;
  const int left = (kW - group) / 2 + shift;
  const int text_top = (kH - kCapHeight) / 2 + shift;
  Label(canvas, left, text_top, kText, pressed);
  const double cy = text_top + kCapHeight / 2.0;
  const double first_tip = left + TextWidth(kText) + 6 + kDepth;
  for (int i = 0; i < 3; ++i) {
    const double tip = first_tip + i * kChevronStep;
    canvas.Fill(static_cast<int>(tip - kDepth) - 1, text_top - 2,
                static_cast<int>(tip + kThickness) + 1, text_top + kCapHeight + 1, kGoGreen,
                Chevron(tip, cy, 4.5, kDepth, kThickness, 1));
  }
  return canvas;
}

// The main window strip: wells under the address box, the Go button, the
// progress track and the three navigation buttons.
Canvas MainBackground() {
  Canvas canvas(440, 92, kPanelTop);
  canvas.VerticalGradient(0, 0, 440, 92, kPanelTop, kPanelBottom);
  canvas.HLine(0, 439, 0, kPanelShine);
  canvas.HLine(0, 439, 91, kPanelEdge);
  canvas.VLine(0, 1, 90, Mix(kPanelShine, kPanelTop, 1, 2));
  canvas.VLine(439, 1, 90, kPanelEdge);
  Well(canvas, 8, 7, 329, 19, 2);   // address box
  Well(canvas, 352, 8, 75, 21, 2);  // Go
  Well(canvas, 5, 40, 430, 20, 1);  // progress track
  for (int x : {80, 180, 280}) Well(canvas, x, 64, 85, 25, 2);
  return canvas;
}

// The browser window header is stretched sideways to the window width, so
// every row is a single colour: it stretches without any seam or smear.
Canvas HeaderBackground() {
  Canvas canvas(440, 92, kPanelTop);
  canvas.VerticalGradient(0, 0, 440, 92, kPanelTop, kPanelBottom);
  canvas.HLine(0, 439, 0, kPanelShine);
  // A shallow shelf behind the row of buttons and the address box.
  canvas.VerticalGradient(0, 27, 440, 32, Mix(kPanelBottom, kWell, 1, 2), kPanelBottom);
  canvas.HLine(0, 439, 26, kWellShadow);
  canvas.HLine(0, 439, 59, Mix(kWellLight, kPanelBottom, 1, 3));
  canvas.HLine(0, 439, 90, Mix(kPanelBottom, kPanelEdge, 1, 2));
  canvas.HLine(0, 439, 91, kPanelEdge);
  return canvas;
}

Canvas ProgressTrack() {
  constexpr int kW = 430, kH = 20;
  Canvas canvas(kW, kH, kWell);
  canvas.VerticalGradient(0, 0, kW, kH, Mix(kPanelTop, kWell, 1, 2), kPanelBottom);
  // The groove the slider runs along, with a tick every tenth of the way.
  canvas.FillRect(3, 7, kW - 6, 6, kProgressTrack);
  canvas.HLine(3, kW - 4, 7, kWellShadow);
  canvas.HLine(3, kW - 4, 12, kWellLight);
  canvas.VLine(3, 7, 12, kWellShadow);
  canvas.VLine(kW - 4, 7, 12, kWellLight);
  for (int i = 0; i <= 10; ++i) {
    const int x = 4 + i * (kW - 9) / 10;
    canvas.VLine(x, 2, 4, kWellLight);
    canvas.VLine(x, 15, 17, kWellLight);
  }
  return canvas;
}

Canvas ProgressPointer() {
  Canvas canvas(30, 20, kFaceTop);
  ButtonFace(canvas, false);
  for (int x : {11, 15, 19}) {
    canvas.VLine(x, 5, 14, kBorder);
    canvas.VLine(x + 1, 5, 14, kFaceShine);
  }
  return canvas;
}

struct Picture {
  const char* file;
  std::function<Canvas()> draw;
};

Canvas NavButton(bool pressed, std::string_view text, const Icon& icon) {
  return IconButton(85, 25, pressed, text, icon);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argc > 0 ? argv[0] : "make_skin");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_skin: cannot create %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return 1;
  }

  const Picture pictures[] = {
      {"bgimg.bmp", MainBackground},
      {"big-bgimg.bmp", HeaderBackground},
      {"go-but.bmp", [] { return GoButton(false); }},
      {"go-but-active.bmp", [] { return GoButton(true); }},
      {"rew-but.bmp", [] { return NavButton(false, "Back", BackIcon); }},
      {"rew-but-active.bmp", [] { return NavButton(true, "Back", BackIcon); }},
      {"s-but.bmp", [] { return NavButton(false, "Stop", StopIcon); }},
      {"s-but-active.bmp", [] { return NavButton(true, "Stop", StopIcon); }},
      {"f-but.bmp", [] { return NavButton(false, "Forward", ForwardIcon); }},
      {"f-but-active.bmp", [] { return NavButton(true, "Forward", ForwardIcon); }},
      {"r-but.bmp", [] { return NavButton(false, "Refresh", RefreshIcon); }},
      {"r-but-active.bmp", [] { return NavButton(true, "Refresh", RefreshIcon); }},
      {"gauge.bmp", ProgressTrack},
      {"meter.bmp", ProgressPointer},
  };
  for (const Picture& picture : pictures) {
    const std::vector<uint8_t> bytes = EncodeBmp(picture.draw());
    const std::filesystem::path path = folder / picture.file;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "make_skin: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
