/*
 * Turns the text of a figure table into a list of figures and back. parse_figure_table walks the
 * lines once with a single index, stops at the first breach of the format and hands the line
 * number and reason to the caller; figure_table_text writes the same columns without checking the
 * values. The two rest on number_at and three, which must agree on the column width.
 */
#include "figure_table.h"

#include <algorithm>
#include <cstdio>

#include "dos_text.h"
#include "pc.h"

namespace {

constexpr int number_width = 3;

// A three-character column of digits, blanks before them allowed.
bool number_at(std::string_view line, int column, int& value) {
  if (static_cast<int>(line.size()) < column + number_width) return false;
  const std::string_view field = line.substr(column, number_width);
  // Blanks may only lead: " 17" gives 17, but "1 7" and three blanks are refused. `value` may hold
  // a partial number after a refusal.
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  value = 0;
  for (size_t i = first; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return false;
    value = value * 10 + (field[i] - '0');
  }
  return true;
}

std::string three(int n) {
  char text[16];
  // The width is a minimum: 1000 would take four characters and shift the columns after it.
  std::snprintf(text, sizeof text, "%3d", n);
  return text;
}

}  // namespace

std::string picture_name_problem(std::string_view name) {
  if (name.empty()) return "the picture's name is empty";
  if (static_cast<int>(name.size()) > picture_name_max) {
    return "the picture's name is longer than 12 characters";
  }
  const bool good = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
  // The slash is already ruled out, so a name cannot lead into another folder.
  if (!good || name.front() == '.' || name.front() == '-') {
    return "the picture's name is not a plain file name of the course folder";
  }
  return {};
}

bool parse_figure_table(std::string_view text, figure_list& out,
                        figure_table_problem& problem) {
  const std::vector<std::string_view> lines = text_lines(text);
  auto fail = [&](size_t line, std::string reason) {
    problem = {static_cast<int>(line), std::move(reason)};
    return false;
  };
  if (lines.empty() || lines[0] != figure_table_heading) {
    return fail(1, "does not start with \"ZEL MATH FIGURES\"");
  }
  int count = 0;
  if (lines.size() < 2 || lines[1].size() != number_width ||
      !number_at(lines[1], 0, count) || count > figure_table_max) {
    return fail(2, "the number of figures is not a number from 0 to 99");
  }
  figure_list read(count + 1);
  size_t at = 2;
  // The text loop leaves `at` on the figure's last line, and ++at steps past it. If figure 1 has
  // two texts, its header is at index 2 and they are at 3 and 4, so figure 2 starts at 5.
  for (int f = 1; f <= count; ++f, ++at) {
    if (at >= lines.size()) return fail(0, "ends before figure " + three(f));
    const std::string_view header = lines[at];
    int number = 0, prompt = 0, texts = 0;
    if (!number_at(header, 0, number) || number != f) {
      return fail(at + 1, "is not the header of figure " + std::to_string(f));
    }
    if (!number_at(header, 3, prompt) || prompt > 1) {
      return fail(at + 1, "the graph prompt is neither 0 nor 1");
    }
    if (!number_at(header, 6, texts) || texts > figure_texts_max) {
      return fail(at + 1, "the count of texts is not a number from 0 to 40");
    }
    figure_entry& entry = read[f];
    // number_at has found columns 6 to 8 present, so the line has at least 9 characters and substr
    // cannot throw.
    entry.picture = header.substr(9);
    if (std::string p = picture_name_problem(entry.picture); !p.empty()) {
      return fail(at + 1, p);
    }
    entry.graph_prompt = prompt == 1;
    for (int k = 0; k < texts; ++k) {
      if (++at >= lines.size()) {
        return fail(0, "ends within the texts of figure " + std::to_string(f));
      }
      const std::string_view line = lines[at];
      overlay_text item;
      if (!number_at(line, 0, item.row) || !number_at(line, 3, item.col) ||
          item.row >= grid_rows || item.col >= grid_cols) {
        return fail(at + 1,
                    "a text's place is not a row 0 to 24 and a column 0 to 39");
      }
      item.text = line.substr(2 * number_width);
      if (item.text.empty()) return fail(at + 1, "a text is empty");
      // The cast keeps characters from 128 on, negative where char is signed, from counting as
      // control characters.
      const bool plain = std::all_of(
          item.text.begin(), item.text.end(),
          [](char c) { return static_cast<unsigned char>(c) >= 32; });
      if (!plain) return fail(at + 1, "a text holds a control character");
      // Only the end of the grid counts, so a text may run on into the next row. At row 24, column
      // 30, ten characters reach 24 * 40 + 30 + 10 = 1000 and fit; eleven do not.
      if (item.row * grid_cols + item.col + static_cast<int>(item.text.size()) >
          grid_rows * grid_cols) {
        return fail(at + 1, "a text runs past the end of the 40 x 25 grid");
      }
      entry.texts.push_back(std::move(item));
    }
  }
  if (at != lines.size()) return fail(at + 1, "holds lines after the last figure");
  // Set only here, so a refused table leaves the caller's list as it was.
  out = std::move(read);
  return true;
}

std::string figure_table_text(const figure_list& figures) {
  // An empty list and one with entry 0 alone both give a count of 0; without the test, the empty
  // one would give -1.
  const int count = figures.empty() ? 0 : static_cast<int>(figures.size()) - 1;
  std::string out = std::string(figure_table_heading) + "\r\n" + three(count) +
                    "\r\n";
  for (int f = 1; f <= count; ++f) {
    const figure_entry& entry = figures[f];
    out += three(f) + three(entry.graph_prompt ? 1 : 0) +
           three(static_cast<int>(entry.texts.size())) + entry.picture + "\r\n";
    for (const overlay_text& text : entry.texts) {
      out += three(text.row) + three(text.col) + text.text + "\r\n";
    }
  }
  return out;
}
