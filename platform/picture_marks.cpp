/*
 * Reads a text line by line into picture marks, keeping the order of the lines. Each line is cut
 * into words at blanks, the first word chooses the form, and the form's test must accept the word
 * count and each word before anything is stored. One check at the end of the loop then covers
 * position and colour for all forms. A line that fails is dropped without a message, and reading
 * goes on with the next.
 */
#include "picture_marks.h"

#include <charconv>
#include <string>

namespace {

constexpr int width = 320;
constexpr int height = 200;

// The words are views into the caller's text, so that text must outlive them. A run of blanks
// yields no empty words.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const size_t blank = line.find(' ');
    if (blank != 0) words.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  return words;
}

// The whole word must be a decimal int: "12a", "+5", a value too large, or a number with a
// carriage return behind it is refused.
bool number(std::string_view word, int& out) {
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, out);
  return error == std::errc{} && at == end;
}

// Numbers at `from` on: x and y alternate, then (with `colour_last`) a
// colour 0 to 3.
bool numbers(const std::vector<std::string_view>& words, size_t from,
             size_t count, std::vector<int>& out) {
  if (words.size() < from + count) return false;
  out.clear();
  for (size_t i = from; i < from + count; ++i) {
    int n = 0;
    if (!number(words[i], n)) return false;
    out.push_back(n);
  }
  return true;
}

bool on_picture(int x, int y) {
  return x >= 0 && x < width && y >= 0 && y < height;
}

bool colour_ok(int c) {
  return c >= 0 && c <= 3;
}

bool direction(std::string_view word, int& dx, int& dy) {
  dx = word == "left" ? -1 : word == "right" ? 1 : 0;
  dy = word == "up" ? -1 : word == "down" ? 1 : 0;
  return dx != 0 || dy != 0;
}

}  // namespace

std::vector<picture_mark> parse_picture_marks(std::string_view text) {
  std::vector<picture_mark> marks;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{}
                                         : text.substr(end + 1);
    const auto w = words_of(line);
    if (w.empty()) continue;
    picture_mark m;
    std::vector<int> v;
    bool ok = false;
    // A test that fails halfway may leave values in `v` or `m`; both are made anew for each line,
    // and `ok` stays false.
    if (w[0] == "dot" && w.size() == 5 && numbers(w, 1, 2, v) &&
        (w[3] == "open" || w[3] == "closed") && number(w[4], m.colour)) {
      m.what = picture_mark::kind::dot;
      m.open = w[3] == "open";
      ok = true;
    } else if (w[0] == "arrow" && w.size() == 5 && numbers(w, 1, 2, v) &&
               direction(w[3], m.dx, m.dy) && m.dx * m.dy == 0 &&
               number(w[4], m.colour)) {
      m.what = picture_mark::kind::arrow;
      ok = true;
    } else if (w[0] == "tick" && w.size() == 6 && numbers(w, 1, 2, v) &&
               (w[3] == "vertical" || w[3] == "horizontal") &&
               (w[4] == "cross" || w[4] == "alone") && number(w[5], m.colour)) {
      m.what = picture_mark::kind::tick;
      m.upright = w[3] == "vertical";
      m.cross = w[4] == "cross";
      ok = true;
    } else if (w[0] == "corner" && w.size() == 6 && numbers(w, 1, 2, v) &&
               (w[3] == "left" || w[3] == "right") &&
               (w[4] == "up" || w[4] == "down") && number(w[5], m.colour)) {
      m.what = picture_mark::kind::corner;
      m.dx = w[3] == "left" ? -1 : 1;
      m.dy = w[4] == "up" ? -1 : 1;
      ok = true;
    } else if ((w[0] == "dash" || w[0] == "line") && w.size() == 6 &&
               numbers(w, 1, 5, v) && on_picture(v[2], v[3])) {
      m.what =
          w[0] == "dash" ? picture_mark::kind::dash : picture_mark::kind::line;
      m.x2 = v[2];
      m.y2 = v[3];
      m.colour = v[4];
      ok = m.what == picture_mark::kind::dash || v[0] == v[2] || v[1] == v[3];
    } else if (w[0] == "curve" && w.size() >= 6 && w.size() % 2 == 0 &&
               numbers(w, 1, w.size() - 1, m.points)) {
      m.what = picture_mark::kind::curve;
      // The colour comes before the points: "curve 2 10 10 50 20" has six words and leaves 10, 10,
      // 50, 20 as two points.
      m.colour = m.points[0];
      m.points.erase(m.points.begin());
      ok = true;
      for (size_t i = 0; i + 1 < m.points.size(); i += 2) {
        ok = ok && on_picture(m.points[i], m.points[i + 1]);
      }
      // The first point also serves as the mark's x and y.
      v = {m.points[0], m.points[1]};
    }
    if (!ok || v.size() < 2 || !on_picture(v[0], v[1]) ||
        !colour_ok(m.colour)) {
      continue;
    }
    m.x = v[0];
    m.y = v[1];
    marks.push_back(std::move(m));
  }
  return marks;
}
