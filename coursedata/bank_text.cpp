/*
 * Measures a run of bank lines first and writes it afterwards: the fitted flag set by bank_text
 * decides how write_bank_text prints each line.
 */
#include "bank_text.h"

#include "pc.h"
#include "screen.h"
#include "symbols.h"

text_block bank_text(const bank_buffer& lines, int first, int count, int width,
                     int most_rows) {
  text_block block{first, count, count, width, false};
  if (!screen_reader_mode()) return block;
  int rows = 0;
  for (int i = first; i < first + count; ++i)
    rows += rows_in_words(lines[i], width);
  // Lines needing 1, 2 and 1 rows make 4 against a count of 3, accepted if most_rows is at least
  // 4.
  if (rows > count && rows <= most_rows) {
    block.rows = rows;
    block.fitted = true;
  }
  return block;
}

void write_bank_text(int w, const bank_buffer& lines, const text_block& block,
                     int attr) {
  for (int i = block.first; i < block.first + block.count; ++i) {
    if (block.fitted) {
      window_puts(w, fitted_in_words(lines[i], block.width), attr);
    } else {
      window_puts(w, lines[i], attr);
    }
  }
}
