// The character shapes: every character a label may use has one, and the
// others are blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "character_art.h"
#include "font8x8.h"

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

namespace {

// The code points a font file holds, as fontconfig reads its charset
// ("20-7e a0-17f ..."); nothing when fc-query cannot read it.
std::optional<std::vector<std::pair<char32_t, char32_t>>> charset_of(
    const std::string& file) {
  const std::string command = "fc-query -f '%{charset}' '" + file + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, n);
  }
  if (pclose(pipe) != 0 || text.empty()) return std::nullopt;
  std::vector<std::pair<char32_t, char32_t>> ranges;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const size_t dash = word.find('-');
    const auto from = std::stoul(word.substr(0, dash), nullptr, 16);
    const auto to = dash == std::string::npos
                        ? from
                        : std::stoul(word.substr(dash + 1), nullptr, 16);
    ranges.emplace_back(static_cast<char32_t>(from), static_cast<char32_t>(to));
  }
  return ranges;
}

// Every glyph the character art writes is in xterm's default bitmap font
// (misc-fixed 6x13 and the 10x20 of the pictures) and in DejaVu Sans Mono:
// a missing one would show as a stand-in box where a mark must be.
TEST(terminal_fonts, hold_every_glyph_of_the_character_art) {
  const char* fonts[] = {"/usr/share/fonts/X11/misc/6x13.pcf.gz",
                         "/usr/share/fonts/X11/misc/10x20.pcf.gz",
                         "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"};
  int asked = 0;
  for (const char* font : fonts) {
    if (!std::filesystem::exists(font)) continue;
    const auto charset = charset_of(font);
    if (!charset) continue;
    ++asked;
    for (const char32_t glyph : art_glyphs(art_symbols::quarters)) {
      const bool held = std::any_of(charset->begin(), charset->end(),
                                    [&](const auto& r) {
                                      return r.first <= glyph && glyph <= r.second;
                                    });
      EXPECT_TRUE(held) << font << " lacks U+" << std::hex
                        << static_cast<unsigned>(glyph);
    }
  }
  if (asked == 0) {
    GTEST_SKIP() << "no font to ask: fc-query (Debian package fontconfig) "
                    "and the fonts (xfonts-base, fonts-dejavu-core)";
  }
}

}  // namespace
