// Blocks of bank lines (a question, its solution, its hint) as a window
// shows them. In the screen-reader mode the symbols are written in words,
// and a line that the words make too long for the window goes on in the rows
// below, so that no word is lost; outside the mode a block is its lines.
#pragma once

#include "bank.h"

struct text_block {
  int first = 0;        // bank line of the block's first line
  int count = 0;        // its lines
  int rows = 0;         // the window rows it fills
  int width = 0;        // the window's interior width
  bool fitted = false;  // broken onto more rows than lines
};

// Lines first .. first + count - 1 for a window `width` cells wide; a block
// that would need more than `most_rows` rows keeps one row a line.
text_block bank_text(const bank_buffer& lines, int first, int count, int width,
                     int most_rows);

// Writes the block from window w's cursor on.
void write_bank_text(int w, const bank_buffer& lines, const text_block& block,
                     int attr);
