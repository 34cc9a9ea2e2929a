/*
 * Checks the decoder on hand-written bodies whose pixels can be worked out on paper, then the
 * scanner on a stream cut in two at each possible place.
 */
#include "sixel.h"

#include <gtest/gtest.h>

namespace {

// The green of 128 is what 50 percent rounds to in the decoder.
const rgb black{}, red{255, 0, 0}, green{0, 255, 128};

TEST(decode_sixel, draws_bands_repeats_and_colours) {
  // Two red columns, then back to the start for two green dots on the top
  // row; the next band gets three red dots on its second row.
  std::optional<sixel_image> image =
      decode_sixel("q\"1;1;4;8#1;2;100;0;0#2;2;0;100;50#1~~$#2??@@-#1!3A");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 8);
  struct {
    int x, y;
    rgb colour;
  } pixels[] = {{0, 0, red},   {1, 5, red},   {2, 0, green}, {3, 0, green},
                {2, 1, black}, {0, 6, black}, {0, 7, red},   {2, 7, red},
                {3, 7, black}, {1, 6, black}};
  for (const auto& p : pixels) {
    EXPECT_EQ(image->at(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

// Without raster attributes the size comes from the dots alone: '@' sets just the top bit, so five
// of them make a picture 5 wide and 1 high, not 6.
TEST(decode_sixel, size_grows_to_what_is_drawn) {
  std::optional<sixel_image> image = decode_sixel("7;1;0q#3;2;0;0;100!5@");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->height, 1);
  EXPECT_EQ(image->at(4, 0), (rgb{0, 0, 255}));
}

TEST(decode_sixel, refuses_what_is_not_a_plain_sixel_picture) {
  // In turn: no "q" at all, twice; another final letter; the HLS form; a control byte in the data;
  // a repeat with nothing to repeat; a row past 4096 pixels; a colour with three numbers.
  for (const char* body : {"", "1;2", "1;2p~", "q#1;1;0;50;50", "q\x01~", "q!5",
                           "q!5000~", "q#1;2;3"}) {
    EXPECT_FALSE(decode_sixel(body)) << body;
  }
}

TEST(sixel_scanner, finds_a_picture_split_at_any_byte) {
  const std::string picture = "q#1;2;0;0;0~";
  // Before the picture come a colour sequence, a sixel string cancelled by another escape and a
  // finished control string with "$" before its "q". None of them may be collected.
  const std::string stream =
      "ab\x1b[1mc\x1bPq#1\x1b[m\x1bP1$q m\x1b\\\x1bP" + picture + "\x1b\\d";
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    sixel_scanner scanner;
    scanner.scan(std::string_view(stream).substr(0, split));
    scanner.scan(std::string_view(stream).substr(split));
    ASSERT_EQ(scanner.pictures().size(), 1u) << split;
    EXPECT_EQ(scanner.pictures()[0], picture) << split;
  }
}

}  // namespace
