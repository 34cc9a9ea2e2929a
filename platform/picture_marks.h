// The marks file of a picture, as character art reads it: one mark a line
// in picture pixels (the course compiler's art_marks.h tells the forms).
#pragma once

#include <string_view>
#include <vector>

struct picture_mark {
  enum class kind { dot, arrow, tick, corner, dash, line, curve };
  kind what = kind::dot;
  int x = 0, y = 0, x2 = 0, y2 = 0;
  int colour = 3;
  bool open = false;        // dot: a ring, not a disc
  int dx = 0, dy = 0;       // arrow: where it points; corner: where its legs go
  bool upright = false;     // tick: a vertical one
  bool cross = false;       // tick: across a line
  std::vector<int> points;  // curve: x, y, x, y, ...
};

// Lines that are not a mark of these forms, or whose numbers lie off the
// picture, are left out.
std::vector<picture_mark> parse_picture_marks(std::string_view text);
