// The mathematical symbols of the question variant: the key that follows
// "~", the code page 437 character shown for it, and the words that the
// screen-reader mode writes in its place, which speech engines and braille
// tables both render right where they would misread the symbol.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct math_symbol {
  char key;
  uint8_t code;
  const char* words;
};

// The symbol for a key, or nullptr when the key is not in the table.
const math_symbol* symbol_of_key(char key);

// `text` with every "~" and symbol key in words ("x~4" reads "x squared",
// "~850" "square root of 50"), a blank kept between a word and the text
// around it; a "~" before a key outside the table stays as it is. Markup
// characters pass through.
std::string symbols_in_words(std::string_view text);

// Lines for a window `width` cells wide as the screen-reader mode shows
// them: symbols in words and a line too long for the window broken between
// words onto continuation rows, indented two cells past the line. Each line
// keeps its line end; markup takes no cell.
std::string fitted_in_words(std::string_view line, int width);
// The rows that fitted_in_words(line, width) fills.
int rows_in_words(std::string_view line, int width);
