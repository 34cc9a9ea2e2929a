/*
 * Draws shapes into a small array of colour numbers and converts the result to video memory and
 * then to picture records. Lines, polygons, arcs and the rest come down to plot, which alone
 * writes pixels and drops those outside the picture. The shapes gather its answers with &=, which
 * does not stop early, so a shape partly outside is still drawn where it fits.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "font8x8.h"

bool canvas::plot(int x, int y, int colour) {
  if (x < 0 || x >= picture_width || y < 0 || y >= picture_height) {
    return false;
  }
  // Keeping the low two bits holds each pixel to 0 to 3, which video_memory relies on when it
  // packs four to a byte.
  pixels_[y * picture_width + x] = static_cast<uint8_t>(colour & 3);
  return true;
}

namespace {

// The pixels of a line from a to b, end points included, in order.
template <typename visit>
void walk_line(point a, point b, visit&& each) {
  const int dx = std::abs(b.x - a.x);
  const int dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1;
  const int sy = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  int x = a.x;
  int y = a.y;
  for (;;) {
    each(x, y);
    if (x == b.x && y == b.y) return;
    // Taken once for both tests, because the first changes error; when both hold, the step is
    // diagonal.
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y += sy;
    }
  }
}

}  // namespace

bool canvas::line(point a, point b, int colour) {
  bool inside = true;
  walk_line(a, b, [&](int x, int y) { inside &= plot(x, y, colour); });
  return inside;
}

bool canvas::dashed_line(point a, point b, int colour, int on, int off) {
  bool inside = true;
  int step = 0;
  walk_line(a, b, [&](int x, int y) {
    // Gaps count as steps too: with on 4 and off 2, steps 0 to 3 are drawn and 4 and 5 left out.
    // The sum of on and off must not be 0.
    if (step % (on + off) < on) inside &= plot(x, y, colour);
    ++step;
  });
  return inside;
}

bool canvas::polyline(const std::vector<point>& points, int colour,
                      bool closed) {
  bool inside = true;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    inside &= line(points[i], points[i + 1], colour);
  }
  // With two points the closing line would only retrace the first.
  if (closed && points.size() > 2) {
    inside &= line(points.back(), points.front(), colour);
  }
  return inside;
}

bool canvas::fill_polygon(const std::vector<point>& points, int colour) {
  // Pixel centres inside by the even-odd rule, then the outline, so that the
  // edges belong to the shape as they do for an outlined polygon.
  bool inside = polyline(points, colour, true);
  int top = picture_height;
  int bottom = -1;
  for (const point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int y = top; y <= bottom; ++y) {
    const double cy = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0; i < points.size(); ++i) {
      const point a = points[i];
      const point b = points[(i + 1) % points.size()];
      // Skips edges that do not cross this row, among them level ones, which would divide by zero
      // below. Counting an end on the row as above it makes a corner shared by two edges count
      // once when the outline passes through.
      if ((a.y + 0.5 <= cy) == (b.y + 0.5 <= cy)) continue;
      const double t = (cy - (a.y + 0.5)) / (b.y - a.y);
      crossings.push_back(a.x + 0.5 + t * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Takes the pixels whose centres lie between the crossings: 10.5 and 20.5 give pixels 10 to
      // 20.
      const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
      for (int x = from; x <= to; ++x) inside &= plot(x, y, colour);
    }
  }
  return inside;
}

bool canvas::rectangle(point a, point b, int colour, bool filled) {
  if (!filled) {
    return polyline({a, {b.x, a.y}, b, {a.x, b.y}}, colour, true);
  }
  bool inside = true;
  for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
    inside &= line({a.x, y}, {b.x, y}, colour);
  }
  return inside;
}

bool canvas::arc(point centre, int radius, int from_degrees, int to_degrees,
                 int colour) {
  // Points a fraction of a pixel apart along the ellipse, joined by lines so
  // that no gap opens where the curve is steep.
  const double rx = radius;
  const double ry = radius / pixel_aspect;
  // Angles run anticlockwise, since y grows downwards and the sine is subtracted. From 350 to 10
  // gives -340, brought up to 20; from 360 to 0 ends at 0 and is made a full turn. Equal angles
  // leave a single pixel.
  int sweep = to_degrees - from_degrees;
  while (sweep < 0) sweep += 360;
  if (sweep == 0 && to_degrees != from_degrees) sweep = 360;
  const double from = from_degrees * std::numbers::pi / 180.0;
  const double length = sweep * std::numbers::pi / 180.0;
  // About two steps for each pixel of length: a full circle of radius 50 takes 628. The least of 8
  // serves tiny arcs.
  const int steps = std::max(8, static_cast<int>(length * rx * 2));
  bool inside = true;
  point last{};
  for (int i = 0; i <= steps; ++i) {
    const double t = from + length * i / steps;
    const point p{static_cast<int>(std::lround(centre.x + rx * std::cos(t))),
                  static_cast<int>(std::lround(centre.y - ry * std::sin(t)))};
    inside &= i == 0 ? plot(p.x, p.y, colour) : line(last, p, colour);
    last = p;
  }
  return inside;
}

bool canvas::disc(point centre, int radius, int colour) {
  const double rx = radius;
  const double ry = radius / pixel_aspect;
  bool inside = arc(centre, radius, 0, 360, colour);
  const int reach = static_cast<int>(std::floor(ry));
  for (int dy = -reach; dy <= reach; ++dy) {
    const double share = 1.0 - (dy * dy) / (ry * ry);
    // With radius 60 the height is 50, so the row 30 away has share 0.64 and half width 48. For
    // radius 0 share is not a number, and max with 0.0 as its first argument still returns 0.0.
    const int half =
        static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, share))));
    inside &= line({centre.x - half, centre.y + dy},
                   {centre.x + half, centre.y + dy}, colour);
  }
  return inside;
}

bool canvas::big_dot(point at, int colour) {
  return rectangle({at.x - 1, at.y - 1}, {at.x + 1, at.y + 1}, colour, true);
}

// Ticks are counted outwards from the origin, so one falls on it wherever the ends lie. The step
// must be above 0 or the loops do not end.
bool canvas::axes(point origin, int x1, int x2, int y1, int y2, int step,
                  int colour) {
  constexpr int tick = 2;
  bool inside = line({x1, origin.y}, {x2, origin.y}, colour);
  inside &= line({origin.x, y1}, {origin.x, y2}, colour);
  for (int x = origin.x; x <= std::max(x1, x2); x += step) {
    inside &= line({x, origin.y - tick}, {x, origin.y + tick}, colour);
  }
  for (int x = origin.x - step; x >= std::min(x1, x2); x -= step) {
    inside &= line({x, origin.y - tick}, {x, origin.y + tick}, colour);
  }
  for (int y = origin.y; y <= std::max(y1, y2); y += step) {
    inside &= line({origin.x - tick, y}, {origin.x + tick, y}, colour);
  }
  for (int y = origin.y - step; y >= std::min(y1, y2); y -= step) {
    inside &= line({origin.x - tick, y}, {origin.x + tick, y}, colour);
  }
  return inside;
}

// Lines are counted from the left and top; the far side gets one only when the step divides the
// span. A span of 50 with step 20 has lines at 0, 20 and 40. The step must be above 0.
bool canvas::grid(point a, point b, int step, int colour) {
  bool inside = true;
  const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  for (int x = left; x <= right; x += step) {
    inside &= line({x, top}, {x, bottom}, colour);
  }
  for (int y = top; y <= bottom; y += step) {
    inside &= line({left, y}, {right, y}, colour);
  }
  return inside;
}

void canvas::character(int row, int col, uint8_t cp437, int colour) {
  const uint8_t* glyph = font8x8_glyph(cp437);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool on = glyph != nullptr && (glyph[y] & (0x80 >> x)) != 0;
      // Unset pixels are written as 0 too, which wipes the picture under the cell; a character
      // without a glyph leaves it all black.
      plot(8 * col + x, 8 * row + y, on ? colour : 0);
    }
  }
}

std::vector<uint8_t> video_memory(const canvas& picture) {
  std::vector<uint8_t> memory(video_bytes, 0);
  for (int y = 0; y < picture_height; ++y) {
    // Each row takes 80 bytes. Pixel (5,3) lies in an odd row, so its byte is 0x2000 + 80 + 1 =
    // 0x2051, and its shift of 4 puts it in bits 5 and 4.
    const int row_start = (y % 2 == 0 ? 0 : 0x2000) + 80 * (y / 2);
    for (int x = 0; x < picture_width; ++x) {
      const int shift = 6 - 2 * (x % 4);
      memory[row_start + x / 4] |=
          static_cast<uint8_t>(picture.pixel(x, y) << shift);
    }
  }
  return memory;
}

std::vector<uint8_t> picture_records(const std::vector<uint8_t>& memory) {
  std::vector<uint8_t> records;
  for (int offset = 0; offset < static_cast<int>(memory.size()); ++offset) {
    if (memory[offset] == 0) continue;
    // The offset has two bytes, so memory may not exceed 65536. Value 0x30 at 0x2051 is stored as
    // 51 20 30.
    records.push_back(static_cast<uint8_t>(offset & 0xFF));
    records.push_back(static_cast<uint8_t>(offset >> 8));
    records.push_back(memory[offset]);
  }
  return records;
}
