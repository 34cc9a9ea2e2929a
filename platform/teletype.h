// The BIOS teletype: console output at the hardware cursor, which moves on,
// wraps at the right edge and scrolls the screen at the bottom.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics_view.h"

struct teletype_cursor {
  int row = 0;
  int col = 0;
  // The next character begins a new text: the cursor was placed, or a line
  // end or the right edge moved it to a new row.
  bool placed = true;
};

// Text mode: into the 80 x 25 text array. Characters keep the attribute of
// their cell; rows scrolled in are blanks in attribute 7. Returns the
// number of bells (BEL) met, which the terminal rings.
int text_teletype(uint8_t* text, teletype_cursor& cursor, const char* bytes,
                  size_t length);

// Graphics mode: into the 40 x 25 grid over the picture. A line end on the
// last row scrolls the grid and the picture up by one character row.
int graphics_teletype(uint8_t* picture, text_grid& grid,
                      teletype_cursor& cursor, const char* bytes,
                      size_t length);

// Blanks the cells of rows top..bottom, columns left..right of the text
// array in `attribute`, after moving them up by `lines` (0: all of them).
void text_scroll_up(uint8_t* text, int lines, uint8_t attribute, int top,
                    int left, int bottom, int right);

// Moves the picture up by `pixel_rows`, blanking the rows that come in.
void picture_scroll_up(uint8_t* picture, int pixel_rows);
