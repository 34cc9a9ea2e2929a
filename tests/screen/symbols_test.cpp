// The symbols in words of the screen-reader mode, and lines broken to fit.
#include "symbols.h"

#include <gtest/gtest.h>

TEST(symbols_in_words, every_symbol_reads_as_a_reader_would_say_it) {
  struct {
    const char* text;
    const char* words;
  } const cases[] = {
      {"x~4 - 5x", "x squared - 5x"},
      {"~850", "square root of 50"},
      {"(-2)~4 = 4", "(-2) squared = 4"},
      {"A = ~2r~4", "A = pi r squared"},
      {"2~2(4)~4", "2 pi (4) squared"},
      {"180~1:", "180 degrees:"},
      {"56 ~C 7", "56 divided by 7"},
      {"x ~B 3, y ~A 2",
       "x less than or equal to 3, y greater than or equal to 2"},
      {"x = ~75", "x = plus or minus 5"},
      {"3~5 cups", "3 and one half cups"},
      {"~9 of it", "one quarter of it"},
      {"~6ABC", "triangle ABC"},
      {"AB ~D CD", "AB perpendicular to CD"},
      {"-~E", "- infinity"},
      {"~3x~3", "vertical bar x vertical bar"},
      // Markup passes through and takes no part in the spacing.
      {"@x}~4", "@x} squared"},
      // A key outside the table leaves the "~" as it stands.
      {"~Z and ~", "~Z and ~"},
      {"no symbols", "no symbols"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(symbols_in_words(c.text), c.words) << c.text;
  }
}

TEST(symbols_in_words, one_table_gives_the_glyph_and_the_words) {
  const math_symbol* root = symbol_of_key('8');
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->code, 251);
  EXPECT_STREQ(root->words, "square root of");
  EXPECT_EQ(symbol_of_key('F'), nullptr);
  EXPECT_EQ(symbol_of_key('~'), nullptr);
}

TEST(fitted_in_words, a_line_too_long_goes_on_below_between_words) {
  struct {
    const char* line;
    int width;
    const char* fitted;
    int rows;
  } const cases[] = {
      {"short\n", 20, "short\n", 1},
      {"  A.  ~850     B.  ~832\n", 22,
       "  A.  square root of\n    50     B.  square\n    root of 32\n", 3},
      {"one two three four\n", 9, "one two\n  three\n  four\n", 3},
      // A word wider than the window is left for the window to cut.
      {"abcdefghijkl mn\n", 8, "abcdefghijkl\n  mn\n", 2},
      {"ab cdefghijklmn op\n", 8, "ab\n  cdefghijklmn\n  op\n", 3},
      {"no line end ~4", 40, "no line end squared", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fitted_in_words(c.line, c.width), c.fitted) << c.line;
    EXPECT_EQ(rows_in_words(c.line, c.width), c.rows) << c.line;
  }
}
