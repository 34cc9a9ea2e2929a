// The character shapes: every character a label may use has one, and the
// others are blank.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/font8x8.h"

namespace {

bool blank(const uint8_t* glyph) {
  for (int row = 0; row < 8; ++row) {
    if (glyph[row] != 0) return false;
  }
  return true;
}

const std::vector<uint8_t> symbols = {248, 227, 253, 171, 172, 241, 251,
                                      242, 243, 246, 236, 30,  179, 196};

TEST(font8x8, shows_every_label_character_and_no_other) {
  std::set<int> shaped;
  for (int c = 33; c <= 126; ++c) shaped.insert(c);
  shaped.insert(symbols.begin(), symbols.end());
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(!blank(font8x8_glyph(static_cast<uint8_t>(c))),
              shaped.count(c) == 1)
        << "character " << c;
  }
}

TEST(font8x8, characters_that_look_alike_differ) {
  const std::vector<std::pair<uint8_t, uint8_t>> pairs = {
      {'0', 'O'}, {'1', 'l'}, {'1', 'I'}, {'5', 'S'}, {'8', 'B'},
      {'2', 'Z'}, {'|', 179}, {'-', 196}, {'o', 248}, {'<', 243}};
  for (auto [a, b] : pairs) {
    EXPECT_NE(std::vector<uint8_t>(font8x8_glyph(a), font8x8_glyph(a) + 8),
              std::vector<uint8_t>(font8x8_glyph(b), font8x8_glyph(b) + 8))
        << a << " and " << int(b);
  }
}

TEST(font8x8, lines_join_across_cells) {
  // Vertical and horizontal bars run to the cell's edges so that a row or
  // column of them draws one unbroken line.
  const uint8_t* vertical = font8x8_glyph(179);
  EXPECT_NE(vertical[0] & vertical[7], 0);
  const uint8_t* horizontal = font8x8_glyph(196);
  bool full_row = false;
  for (int row = 0; row < 8; ++row) full_row |= horizontal[row] == 0xFF;
  EXPECT_TRUE(full_row);
}

}  // namespace
