/*
 * Runs the key loop of a menu the caller has already drawn. Letters, Enter and ESC end it; other
 * keys at most move the current entry or show help. The rows must not be empty.
 */
#include "menu_select.h"

#include "pc.h"
#include "screen.h"

namespace {

void draw_mark(int row, int mark_col, const char* mark, int attr) {
  window_xy(frame_window, row, mark_col);
  window_puts(frame_window, mark, attr);
}

}  // namespace

int menu_select(int footer_row, help_buffer* help, const menu_layout& menu) {
  window_xy(frame_window, footer_row + 1, 0);
  window_puts(frame_window, menu.footer_blank, attr_light_grey);
  window_puts(frame_window, menu.footer_keys, attr_light_grey);
  const int count = static_cast<int>(menu.rows.size());
  int current = 0;
  // A screen reader follows the cursor from line to line; a mark that moves
  // would be read as a change of two lines and all between them.
  const bool in_words = screen_reader_mode();
  for (;;) {
    if (in_words) {
      window_attention(frame_window, menu.rows[current], menu.mark_col - 1);
    } else {
      draw_mark(menu.rows[current], menu.mark_col, "X", 3);
    }
    const uint16_t key = window_getche(frame_window);
    // Erased before the key is acted on, so a move leaves no old mark behind.
    if (!in_words) draw_mark(menu.rows[current], menu.mark_col, " ", 7);
    const char c = static_cast<char>(key & 0xFF);
    if (c != 0) {
      // A match counts from 1, and 0 means none: "c" in "acef" gives 3 - 1 = 2 when "e" is typed.
      if (const int at = char_index(menu.keys, fold_letter(c)); at != 0)
        return at - 1;
      if (c == char_enter) return current;
      if (c == char_escape) return -99;
      if (c == ' ') ++current;
    } else if (key == key_f1 && help != nullptr) {
      menu_help(*help);
    } else if (key == key_up) {
      --current;
    } else if (key == key_down) {
      ++current;
    }
    // With 4 entries, Down from 3 wraps to 0 and Up from 0 to 3.
    if (current >= count) current = 0;
    if (current < 0) current = count - 1;
  }
}
