// The one table of mathematical symbols, and their words.
#include "symbols.h"

#include <array>
#include <cctype>

namespace {

// Holds the symbols that the window code draws as single characters and the screen-reader mode
// writes as words. symbols_in_words replaces each known pair of "~" and key, fitted_in_words
// breaks that longer text into rows, and rows_in_words counts the rows by running the same
// fitting, so the two cannot disagree. Markup characters are carried along but take no cell in any
// width.
constexpr std::array<math_symbol, 14> symbols = {{
    {'1', 248, "degrees"},
    {'2', 227, "pi"},
    {'3', 179, "vertical bar"},
    {'4', 253, "squared"},
    {'5', 171, "one half"},
    {'6', 30, "triangle"},
    {'7', 241, "plus or minus"},
    {'8', 251, "square root of"},
    {'9', 172, "one quarter"},
    {'A', 242, "greater than or equal to"},
    {'B', 243, "less than or equal to"},
    {'C', 246, "divided by"},
    {'D', 193, "perpendicular to"},
    {'E', 236, "infinity"},
}};

bool is_markup(char c) {
  return c == '{' || c == '}' || c == '@';
}

// The last character of `out` that takes a cell, or 0.
char last_shown(const std::string& out) {
  // Markup is skipped because spacing depends on what the reader sees before a symbol, not on a
  // style change in between.
  for (auto at = out.rbegin(); at != out.rend(); ++at) {
    if (!is_markup(*at)) return *at;
  }
  return 0;
}

int cells_of(std::string_view text) {
  int cells = 0;
  for (const char c : text) cells += !is_markup(c) && c != '\n';
  return cells;
}

}  // namespace

const math_symbol* symbol_of_key(char key) {
  for (const math_symbol& s : symbols) {
    if (s.key == key) return &s;
  }
  return nullptr;
}

std::string symbols_in_words(std::string_view text) {
  std::string out;
  bool after_word = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const math_symbol* symbol =
        c == '~' && i + 1 < text.size() ? symbol_of_key(text[i + 1]) : nullptr;
    if (symbol != nullptr) {
      const char before = last_shown(out);
      if (before != 0 && before != ' ' && before != '(') out += ' ';
      // 3~5 is a mixed number: three and one half.
      if ((symbol->key == '5' || symbol->key == '9') &&
          std::isdigit(static_cast<unsigned char>(before)))
        out += "and ";
      out += symbol->words;
      after_word = true;
      ++i;
      continue;
    }
    // The blank waits until the next character is known, so "~2r" gives "pi r" but "~2," gives
    // "pi,". Markup leaves the flag set: "~2}r" gives "pi} r".
    if (after_word && !is_markup(c) &&
        (std::isalnum(static_cast<unsigned char>(c)) || c == '(' || c == '|'))
      out += ' ';
    if (!is_markup(c)) after_word = false;
    out += c;
  }
  return out;
}

std::string fitted_in_words(std::string_view line, int width) {
  std::string text = symbols_in_words(line);
  const bool line_end = !text.empty() && text.back() == '\n';
  if (line_end) text.pop_back();
  const size_t indent = text.find_first_not_of(' ');
  std::string out;
  // A line of blanks alone has no indentation to find and is left unbroken.
  while (cells_of(text) > width && indent != std::string::npos) {
    // The last blank at which the row still fits, past the indentation.
    const size_t first_word = text.find_first_not_of(' ');
    size_t cut = std::string::npos;
    int cells = 0;
    // A blank just behind a full row still counts as a place to break. With width 10, "abcd efgh
    // ijkl" is cut at index 9, and "  ijkl" goes to the next row.
    for (size_t i = 0; i < text.size() && cells <= width; ++i) {
      if (text[i] == ' ' && i > first_word) cut = i;
      cells += !is_markup(text[i]);
    }
    // A word wider than the window loses its end to the window, not the
    // words after it.
    if (cut == std::string::npos) cut = text.find(' ', first_word);
    if (cut == std::string::npos) break;
    out.append(text, 0, cut);
    out += '\n';
    const size_t rest = text.find_first_not_of(' ', cut);
    if (rest == std::string::npos) {
      text.clear();
      break;
    }
    // The indentation is that of the original line, measured once, so later continuation rows do
    // not move further right. Each pass takes at least one word away, which ends the loop.
    text = std::string(indent + 2, ' ') + text.substr(rest);
  }
  out += text;
  if (line_end) out += '\n';
  return out;
}

int rows_in_words(std::string_view line, int width) {
  const std::string fitted = fitted_in_words(line, width);
  int rows = 1;
  // The last character is left out because the line's own end starts no further row; an empty line
  // still counts as one.
  for (size_t i = 0; i + 1 < fitted.size(); ++i) rows += fitted[i] == '\n';
  return rows;
}
