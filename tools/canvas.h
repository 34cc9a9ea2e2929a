// A 320 x 200 picture in four colours, the drawing shapes of the figure
// sources, and the forms a picture is stored in.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "figure_rules.h"

struct point {
  int x = 0;
  int y = 0;
};

// A PC pixel is 1.2 times as tall as it is wide: a circle of radius r pixels
// across is r / 1.2 pixels high.
constexpr double pixel_aspect = 1.2;

class canvas {
 public:
  // Every shape returns false when some of its pixels fall outside the
  // picture; those pixels are not drawn.
  bool plot(int x, int y, int colour);
  bool line(point a, point b, int colour);
  bool dashed_line(point a, point b, int colour, int on, int off);
  bool polyline(const std::vector<point>& points, int colour, bool closed);
  bool fill_polygon(const std::vector<point>& points, int colour);
  bool rectangle(point a, point b, int colour, bool filled);
  bool arc(point centre, int radius, int from_degrees, int to_degrees,
           int colour);
  bool disc(point centre, int radius, int colour);
  bool big_dot(point at, int colour);
  bool axes(point origin, int x1, int x2, int y1, int y2, int step, int colour);
  bool grid(point a, point b, int step, int colour);
  // An 8 x 8 character cell of the text grid, drawn as the console draws it
  // over a picture: glyph pixels in `colour`, the rest of the cell black.
  void character(int row, int col, uint8_t cp437, int colour);

  int pixel(int x, int y) const { return pixels_[y * picture_width + x]; }

 private:
  std::array<uint8_t, picture_width * picture_height> pixels_{};
};

// The picture as graphics video memory: even pixel rows from offset 0, odd
// rows from 0x2000, four pixels a byte with the leftmost in bits 7 and 6.
std::vector<uint8_t> video_memory(const canvas& picture);

// A picture file: offset (low byte first) and value for every byte that is
// not 0, since the screen is cleared before a picture is loaded.
std::vector<uint8_t> picture_records(const std::vector<uint8_t>& memory);
