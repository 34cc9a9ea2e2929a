/*
 * Checks the question markup by reading back the characters and colours left in screen memory.
 * Braces and @ change the colour of what follows and ~ turns the next key into a symbol, none of
 * them taking a cell. Window 1 has its corner at row 4, column 1, so its position 0, 0 is screen
 * cell 5, 2.
 */
#include "screen_fixture.h"

class question_markup : public screen_test {
 protected:
  void SetUp() override {
    screen_test::SetUp();
    make_window(1, "", 4, 1, 20, 77, 0);
    window_open(1);
    window_xy(1, 0, 0);
  }
};

TEST_F(question_markup, braces_reverse_and_take_no_cell) {
  window_puts(1, "a{bc}d", 7);
  EXPECT_EQ(text_at(5, 2, 4), "abcd");
  EXPECT_EQ(attr_at(5, 2), 7);
  EXPECT_EQ(attr_at(5, 3), 0x70);
  EXPECT_EQ(attr_at(5, 4), 0x70);
  EXPECT_EQ(attr_at(5, 5), 7);
}

TEST_F(question_markup, emphasis_lasts_across_calls_until_a_closing_brace) {
  window_puts(1, "@x", 3);
  window_puts(1, "y}z", 3);
  EXPECT_EQ(attr_at(5, 2), 0x0C);
  EXPECT_EQ(attr_at(5, 3), 0x0C);
  EXPECT_EQ(attr_at(5, 4), 3);
}

TEST_F(question_markup, symbols) {
  window_puts(1, "~4", 7);
  EXPECT_EQ(char_at(5, 2), 253);
  EXPECT_EQ(char_at(5, 3), ' ');
  // An unknown key is written as it is and the escape waits on.
  window_puts(1, "~Z4", 7);
  EXPECT_EQ(char_at(5, 3), 'Z');
  EXPECT_EQ(char_at(5, 4), 253);
  const std::string keys = "123456789ABCDE";
  const uint8_t codes[] = {248, 227, 179, 253, 171, 30,  241,
                           251, 172, 242, 243, 246, 193, 236};
  window_xy(1, 1, 0);
  for (const char k : keys) {
    // Tilde and key come in separate calls, so the pending escape must outlast a call; each pair
    // fills one cell.
    window_putchar(1, '~', 7);
    window_putchar(1, k, 7);
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(char_at(6, 2 + static_cast<int>(i)), codes[i]) << keys[i];
  }
}
