#include "art_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

// Below these sizes a mark is lost in the dots of character art.
constexpr int dot_radius_most = 6;
constexpr int arrow_size_most = 16;
constexpr int tick_length_most = 12;
constexpr int corner_leg_most = 12;
constexpr int curve_points_least = 6;
// A line this near a circle's top or bottom shares its dots.
constexpr int beside_circle_most = 8;

std::string join(const std::vector<int>& numbers) {
  std::string out;
  for (const int n : numbers) out += " " + std::to_string(n);
  return out;
}

const char* direction(int dx, int dy) {
  if (std::abs(dx) >= std::abs(dy)) return dx < 0 ? "left" : "right";
  return dy < 0 ? "up" : "down";
}

std::vector<point> points_of(const std::vector<int>& v) {
  std::vector<point> points;
  for (size_t i = 1; i + 1 < v.size(); i += 2)
    points.push_back({v[i], v[i + 1]});
  return points;
}

bool small(const std::vector<point>& p, int most) {
  int x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const point& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return x1 - x0 <= most && y1 - y0 <= most;
}

int squared(point a, point b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// A filled triangle: the apex is the corner between its two equal sides.
std::string triangle_arrow(const std::vector<point>& p, int colour) {
  int apex = 0;
  double least = -1;
  for (int i = 0; i < 3; ++i) {
    const double unequal = std::abs(std::sqrt(squared(p[i], p[(i + 1) % 3])) -
                                    std::sqrt(squared(p[i], p[(i + 2) % 3])));
    if (least < 0 || unequal < least) {
      least = unequal;
      apex = i;
    }
  }
  const point a = p[apex], b = p[(apex + 1) % 3], c = p[(apex + 2) % 3];
  const int dx = 2 * a.x - b.x - c.x, dy = 2 * a.y - b.y - c.y;
  return "arrow" + join({a.x, a.y}) + " " + direction(dx, dy) + join({colour});
}

class mark_finder {
 public:
  mark_finder(const std::vector<drawn_command>& commands, const canvas& picture)
      : commands_(commands), picture_(picture) {}

  std::string run() {
    for (const drawn_command& c : commands_) take(c);
    pair_corners();
    for (const auto& [at, tick] : ticks_) out_ += tick;
    // Open or closed by what the finished picture holds at the centre.
    for (const auto& [centre, colour] : dots_) {
      const bool open = picture_.pixel(centre.first, centre.second) == 0;
      out_ += "dot" + join({centre.first, centre.second}) +
              (open ? " open" : " closed") + join({colour}) + "\n";
    }
    return out_;
  }

 private:
  void take(const drawn_command& c) {
    const std::vector<int>& v = c.values;
    if ((c.name == "circle" || c.name == "disc") && v[2] <= dot_radius_most) {
      // A black disc inside a coloured ring makes an open dot: the ring
      // gives the colour.
      auto& colour = dots_[{v[0], v[1]}];
      if (v[3] != 0) colour = v[3];
    } else if (c.name == "fill" && v.size() == 7) {
      const auto p = points_of(v);
      if (small(p, arrow_size_most)) out_ += triangle_arrow(p, v[0]) + "\n";
    } else if (c.name == "polyline" && v.size() == 7) {
      three_points(points_of(v), v[0]);
    } else if (c.name == "polyline" &&
               static_cast<int>(v.size()) >= 1 + 2 * curve_points_least) {
      out_ += "curve" + join(v) + "\n";
    } else if (c.name == "polyline" && v.size() > 7) {
      corners_in_path(points_of(v), v[0]);
    } else if (c.name == "line") {
      line(v);
    } else if (c.name == "dash") {
      out_ += "dash" + join({v[0], v[1], v[2], v[3], v[4]}) + "\n";
    } else if (c.name == "polygon" || c.name == "rect") {
      outline(c);
    }
  }

  // A right-angle mark drawn as part of a longer path: a turn between a
  // short level leg and a short upright one, with nothing of the picture
  // just beyond the turn. A mark drawn as a box from the figure's own corner
  // turns twice; the turn whose far side the figure's lines run through is
  // not the mark's corner.
  void corners_in_path(const std::vector<point>& p, int colour) {
    // Points on a straight run are no turns.
    std::vector<point> turns;
    for (size_t i = 0; i < p.size(); ++i) {
      const bool end = i == 0 || i + 1 == p.size();
      const bool straight =
          !end && ((p[i - 1].x == p[i].x && p[i].x == p[i + 1].x) ||
                   (p[i - 1].y == p[i].y && p[i].y == p[i + 1].y));
      if (!straight) turns.push_back(p[i]);
    }
    for (size_t i = 1; i + 1 < turns.size(); ++i) {
      const point a = turns[i - 1], m = turns[i], b = turns[i + 1];
      const bool a_flat = a.y == m.y, a_upright = a.x == m.x;
      const bool b_flat = b.y == m.y, b_upright = b.x == m.x;
      if (!((a_flat && b_upright) || (a_upright && b_flat))) continue;
      const point across = a_flat ? a : b, down = a_flat ? b : a;
      const int dx = across.x < m.x ? -1 : 1, dy = down.y < m.y ? -1 : 1;
      if (std::abs(across.x - m.x) > corner_leg_most ||
          std::abs(down.y - m.y) > corner_leg_most ||
          lit(m.x - 2 * dx, m.y) || lit(m.x, m.y - 2 * dy)) {
        continue;
      }
      out_ += "corner" + join({m.x, m.y}) + (dx < 0 ? " left" : " right") +
              (dy < 0 ? " up" : " down") + join({colour}) + "\n";
    }
  }

  // A chevron (both legs slanting) is an arrowhead; two legs across and
  // down from one corner are a right-angle mark.
  void three_points(const std::vector<point>& p, int colour) {
    const point a = p[0], m = p[1], b = p[2];
    const bool a_flat = a.y == m.y, a_upright = a.x == m.x;
    const bool b_flat = b.y == m.y, b_upright = b.x == m.x;
    if ((a_flat && b_upright) || (a_upright && b_flat)) {
      const point across = a_flat ? a : b, down = a_flat ? b : a;
      if (std::abs(across.x - m.x) <= corner_leg_most &&
          std::abs(down.y - m.y) <= corner_leg_most) {
        out_ += "corner" + join({m.x, m.y}) +
                (across.x < m.x ? " left" : " right") +
                (down.y < m.y ? " up" : " down") + join({colour}) + "\n";
      }
      return;
    }
    if (!a_flat && !a_upright && !b_flat && !b_upright &&
        small(p, arrow_size_most)) {
      const int dx = 2 * m.x - a.x - b.x, dy = 2 * m.y - a.y - b.y;
      out_ += "arrow" + join({m.x, m.y}) + " " + direction(dx, dy) +
              join({colour}) + "\n";
    }
  }

  void line(const std::vector<int>& v) {
    const int x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3], colour = v[4];
    const bool upright = x1 == x2, flat = y1 == y2;
    if (!upright && !flat) return;
    const int length = std::abs(x2 - x1) + std::abs(y2 - y1);
    if (length <= tick_length_most) {
      // A tick: across a line where the picture goes on beside its middle.
      const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
      const bool cross = upright ? lit(mx - 2, my) || lit(mx + 2, my)
                                 : lit(mx, my - 2) || lit(mx, my + 2);
      ticks_.push_back(
          {{x1, y1, x2, y2, colour},
           "tick" + join({mx, my}) + (upright ? " vertical" : " horizontal") +
               (cross ? " cross" : " alone") + join({colour}) + "\n"});
      return;
    }
    if (flat && beside_a_circle(y1, std::min(x1, x2), std::max(x1, x2))) {
      out_ += "line" + join({x1, y1, x2, y2, colour}) + "\n";
    }
  }

  // The edges of an outline drawn over a fill of another colour: a one-pixel
  // edge loses its dots to the fill on either side.
  void outline(const drawn_command& c) {
    const std::vector<int>& v = c.values;
    std::vector<point> p;
    int colour = 0;
    if (c.name == "rect") {
      p = {{v[0], v[1]}, {v[2], v[1]}, {v[2], v[3]}, {v[0], v[3]}};
      colour = v[4];
    } else {
      p = points_of(v);
      colour = v[0];
    }
    for (size_t i = 0; i < p.size(); ++i) {
      const point a = p[i], b = p[(i + 1) % p.size()];
      if (a.x != b.x && a.y != b.y) continue;
      const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
      const bool flat = a.y == b.y;
      const int side1 = flat ? colour_at(mx, my - 2) : colour_at(mx - 2, my);
      const int side2 = flat ? colour_at(mx, my + 2) : colour_at(mx + 2, my);
      const auto other = [&](int side) { return side > 0 && side != colour; };
      if (other(side1) || other(side2)) {
        out_ += "line" + join({a.x, a.y, b.x, b.y, colour}) + "\n";
      }
    }
  }

  // Two short lines, one across and one down, meeting at an end: a
  // right-angle mark drawn line by line.
  void pair_corners() {
    for (size_t i = 0; i < ticks_.size(); ++i) {
      for (size_t j = i + 1; j < ticks_.size(); ++j) {
        const std::vector<int>& a = ticks_[i].first;
        const std::vector<int>& b = ticks_[j].first;
        const std::vector<int>& flat = a[1] == a[3] ? a : b;
        const std::vector<int>& upright = a[1] == a[3] ? b : a;
        if (flat[1] != flat[3] || upright[0] != upright[2] ||
            &flat == &upright) {
          continue;
        }
        for (const int fx : {flat[0], flat[2]}) {
          for (const int uy : {upright[1], upright[3]}) {
            if (fx != upright[0] || uy != flat[1]) continue;
            const int other_x = fx == flat[0] ? flat[2] : flat[0];
            const int other_y = uy == upright[1] ? upright[3] : upright[1];
            out_ += "corner" + join({fx, uy}) +
                    (other_x < fx ? " left" : " right") +
                    (other_y < uy ? " up" : " down") + join({flat[4]}) + "\n";
            ticks_.erase(ticks_.begin() + static_cast<long>(j));
            ticks_.erase(ticks_.begin() + static_cast<long>(i));
            pair_corners();
            return;
          }
        }
      }
    }
  }

  bool beside_a_circle(int y, int x_from, int x_to) const {
    for (const drawn_command& c : commands_) {
      if (c.name != "circle" || c.values[2] <= dot_radius_most) continue;
      const int cx = c.values[0], cy = c.values[1];
      const int height =
          static_cast<int>(std::lround(c.values[2] / pixel_aspect));
      const bool near_top = std::abs(y - (cy - height)) <= beside_circle_most;
      const bool near_bottom =
          std::abs(y - (cy + height)) <= beside_circle_most;
      if ((near_top || near_bottom) && x_from <= cx + c.values[2] &&
          x_to >= cx - c.values[2]) {
        return true;
      }
    }
    return false;
  }

  int colour_at(int x, int y) const {
    if (x < 0 || y < 0 || x >= picture_width || y >= picture_height) return 0;
    return picture_.pixel(x, y);
  }
  bool lit(int x, int y) const { return colour_at(x, y) != 0; }

  const std::vector<drawn_command>& commands_;
  const canvas& picture_;
  std::map<std::pair<int, int>, int> dots_;
  // Short lines, kept until the corners among them are found.
  std::vector<std::pair<std::vector<int>, std::string>> ticks_;
  std::string out_;
};

}  // namespace

std::string art_marks_text(const std::vector<drawn_command>& commands,
                           const canvas& picture) {
  return mark_finder(commands, picture).run();
}
