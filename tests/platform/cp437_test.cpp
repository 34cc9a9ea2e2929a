/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions. Sample glyphs
 * come first, then a sweep for UTF-8 length and uniqueness, then a round trip of the upper half.
 * The round trip feeds cp437_from_unicode with what cp437_to_utf8 returned, so a fault in either
 * shows there.
 */
#include "cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(cp437, shows_symbols_box_drawing_and_math_as_unicode) {
  const std::pair<uint8_t, std::string> cases[] = {
      {0, " "},   {32, " "},  {'A', "A"}, {1, "☺"},   {30, "▲"},
      {31, "▼"},  {127, "⌂"}, {128, "Ç"}, {179, "│"}, {191, "┐"},
      {192, "└"}, {193, "┴"}, {196, "─"}, {217, "┘"}, {218, "┌"},
      {201, "╔"}, {205, "═"}, {219, "█"}, {171, "½"}, {172, "¼"},
      {227, "π"}, {236, "∞"}, {241, "±"}, {242, "≥"}, {243, "≤"},
      {246, "÷"}, {248, "°"}, {251, "√"}, {253, "²"}, {255, "\u00A0"},
  };
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(cp437_to_utf8(code), text) << "byte " << int{code};
  }
}

TEST(cp437, every_byte_has_its_own_valid_character) {
  std::set<std::string> seen;
  for (int b = 1; b < 256; ++b) {
    // Byte 32 shows as a space, as byte 0 does, so neither takes part in the sweep.
    if (b == 32) continue;
    std::string_view s = cp437_to_utf8(static_cast<uint8_t>(b));
    ASSERT_FALSE(s.empty()) << b;
    auto lead = static_cast<uint8_t>(s[0]);
    size_t expected = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    EXPECT_EQ(s.size(), expected) << b;
    EXPECT_TRUE(seen.insert(std::string(s)).second)
        << "byte " << b << " shares its glyph";
  }
}

TEST(cp437, typed_unicode_comes_back_as_the_byte) {
  for (int b = 128; b < 256; ++b) {
    std::string_view s = cp437_to_utf8(static_cast<uint8_t>(b));
    // Strips the length bits from the lead byte; each later byte adds six bits. Byte 128 is c3 87:
    // 3 shifted by six, plus 7, is U+00C7.
    char32_t c = static_cast<uint8_t>(s[0]) & (s.size() == 2 ? 0x1F : 0x0F);
    for (size_t i = 1; i < s.size(); ++i) c = c << 6 | (s[i] & 0x3F);
    EXPECT_EQ(cp437_from_unicode(c), b);
  }
  EXPECT_EQ(cp437_from_unicode(U'€'), std::nullopt);
  EXPECT_EQ(cp437_from_unicode(U'A'), std::nullopt);
}

}  // namespace
