// How a stored text line appears on the screen, and the limits a line must
// keep to show whole in its window.
//
// The windows draw "{", "}" and "@" as changes of colour that take no cell;
// the question programs also read "~" and the symbol key after it as one
// symbol cell. A line that reaches the right edge of its window loses the
// rest of its characters and its line end, and the lines after it on the same
// page vanish with it, so widths are counted in screen cells, not characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "problems.h"

// The question programs know the symbol escape; the menus and the score
// report show "~" as an ordinary character.
enum class markup_variant { question, menu };

// Characters of a line the way the screen library writes them. A line is
// stored in the data files with at most 73 characters before its line end.
constexpr int stored_line_chars = 73;

// The code page 437 character that "~" followed by `key` writes, if any.
std::optional<unsigned char> symbol_for_key(char key);

// The line with each symbol written as UTF-8 (°, π, ², √, ½, ¼, ±, ≥, ≤, ÷,
// ∞ and the others the markup has) turned into its "~" markup, so that the
// stored files hold the markup as the screens read it. Other characters are
// left as they are, for the checks to report.
std::string symbols_as_markup(std::string_view line);

struct screen_text {
  std::string cells;         // one code page 437 byte per screen cell
  int loose_symbol_at = -1;  // character index of a "~" without a key
};

screen_text screen_cells(std::string_view line, markup_variant variant);

// One line of text as it stands in a source or a built file.
struct text_line {
  std::string text;  // without its line end
  int line = 0;      // where it stands in its file
};

// Checks one line that will be shown in a window `max_cells` wide:
// printable ASCII only, stored length, symbol escapes, width in cells.
// `what` names the line in messages ("question line").
void check_text_line(const std::string& file, const text_line& text,
                     int max_cells, markup_variant variant, const char* what,
                     problem_list& problems);
