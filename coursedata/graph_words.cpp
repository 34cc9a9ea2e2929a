// The figure in words, for a terminal that can show no picture.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cp437.h"
#include "figure_descriptions.h"
#include "figures.h"
#include "screen.h"

namespace {

constexpr int words_window = 10;  // the one slot the programs leave free
constexpr int words_left = 2;
constexpr int words_right = 76;
// Inside the frame, a blank either side.
constexpr int words_width = words_right - words_left - 1 - 2;
constexpr int words_attr = attr_light_grey;
constexpr std::string_view continue_text = "<SPACE BAR> CONTINUE";

// The skill builder's pictures are ".gs", the practice test's ".g1".
std::optional<std::string> description_of(int figure) {
  if (!figure_known(figure)) return std::nullopt;
  const bool skill = figures.entries[figure].picture.ends_with(".gs");
  return figure_description(skill ? figure_set::skill : figure_set::practice,
                            figure);
}

// UTF-8 to the screen's code page; a character it lacks shows as '?'.
std::string screen_text(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80    ? 1
                       : lead >= 0xF0 ? 4
                       : lead >= 0xE0 ? 3
                       : lead >= 0xC0 ? 2
                                      : 1;
    if (length == 1) {
      out += lead >= 32 && lead < 127 ? static_cast<char>(lead) : '?';
      ++i;
      continue;
    }
    char32_t code = lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    const auto byte = cp437_from_unicode(code);
    out += byte ? static_cast<char>(*byte) : '?';
    i += length;
  }
  return out;
}

// The text broken between words into lines of at most `width` cells; a
// word longer than a line is cut.
std::vector<std::string> wrapped(std::string_view text, size_t width) {
  std::vector<std::string> lines(1);
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size()
                                                       : blank + 1);
    while (!word.empty()) {
      std::string& line = lines.back();
      const size_t room = line.empty() ? width : width - line.size() - 1;
      if (word.size() <= room) {
        if (!line.empty()) line += ' ';
        line += word;
        break;
      }
      if (!line.empty()) {
        lines.emplace_back();
        continue;
      }
      line = word.substr(0, width);
      word.remove_prefix(width);
      lines.emplace_back();
    }
  }
  if (lines.back().empty() && lines.size() > 1) lines.pop_back();
  return lines;
}

}  // namespace

bool figure_described(int figure) {
  return description_of(figure).has_value();
}

void describe_graph(int figure) {
  const std::vector<std::string> lines =
      wrapped(screen_text(description_of(figure).value_or(
                  "There is no description of this figure.")),
              words_width);
  // The text, a blank line and the continue line inside the frame, in the
  // middle of the screen.
  const int inside = static_cast<int>(lines.size()) + 2;
  const int top = std::max(1, (25 - inside - 2) / 2);
  const int bottom = std::min(24, top + inside + 1);
  static char title[48];
  std::snprintf(title, sizeof title, " QUESTION #%d: THE FIGURE IN WORDS ",
                figure_question_number);
  make_window(words_window, title, top, words_left, bottom, words_right, 1);
  window_open(words_window);
  window_clear(words_window);
  for (size_t i = 0; i < lines.size() && top + 1 + static_cast<int>(i) < bottom;
       ++i) {
    window_xy(words_window, static_cast<int>(i), 1);
    window_puts_plain(words_window, lines[i], words_attr);
  }
  window_xy(
      words_window, inside - 1,
      (words_right - words_left - 1 - static_cast<int>(continue_text.size())) /
          2);
  window_puts_plain(words_window, continue_text, words_attr);
  wait_for_character(' ');
  window_close(words_window, 1);
}
