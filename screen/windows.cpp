// The window table: describing, opening, closing, saving and restoring
// windows, and the text and key operations that both variants share.
#include <new>

#include "pc.h"
#include "putchar_core.h"
#include "screen.h"
#include "symbols.h"

// Keeps each window's bounds, cursor and saved cells in a numbered slot and draws straight into
// video memory. A window is described by make_window, then opened, which saves the cells beneath
// it, and closing puts them back; windows that overlap must therefore close in the reverse order
// of opening. Text goes from window_puts through window_putchar to window_putchar_core, which
// handles markup, clips and moves the cursor. Rows and columns given to a window count from its
// first cell inside the frame.
std::array<window_slot, window_count> window_table;
// The attention point before each box opened, given back when it closes.
static std::array<attention_point, window_count> attention_before;
// The style outlasts the string that set it: "{" or "@" without a later "}" also colours the next
// marked-up text, in whichever window it is written.
int16_t highlight = 0;
int16_t symbol_pending = 0;

// A row is 80 cells of two bytes, character then attribute, so cell (2, 5) lies at byte 330.
static uint8_t* cell(int row, int col) {
  return screen_memory + row * 160 + col * 2;
}

void screen_putchar(int row, int col, uint8_t c, int attr) {
  uint8_t* at = cell(row, col);
  at[0] = c;
  at[1] = static_cast<uint8_t>(attr);
}

// Nothing is clipped here: text running past column 79 would continue on the next screen row, so
// the caller must make it fit.
void screen_puts(int row, int col, std::string_view text, int attr) {
  for (const char c : text) {
    screen_putchar(row, col++, static_cast<uint8_t>(c), attr);
  }
}

void make_window(int w, const char* title, int top, int left, int bottom,
                 int right, int border) {
  if (w > 10) error_exit(error_too_many_windows, "MAKE_WINDOW");
  if (w < 0) error_exit(error_range, "MAKE_WINDOW");  // no slot has such a number
  if (top > 24 || top < 0 || left > 78 || left < 0) {
    error_exit(error_range, "MAKE_WINDOW");
  }
  if (bottom > 24 || right > 79) error_exit(error_window_wont_fit, "MAKE_WINDOW");
  // A box takes its rows whole in the screen-reader mode: a reader reads
  // lines, and the ends of the lines under the box would be read with it.
  if (screen_reader_mode() && border != 0 && w != 0) {
    left = 0;
    right = 78;
  }
  // The size is taken after a box has been widened for the screen reader, since saving covers the
  // final bounds. Rows 19 to 23 and columns 25 to 55 need 5 * 2 * 31 = 310 bytes, but 790 when
  // widened to columns 0 to 78.
  const size_t bytes = static_cast<size_t>(bottom - top + 1) * 2 *
                       static_cast<size_t>(right - left + 1);
  auto* buffer = new (std::nothrow) uint8_t[bytes];
  if (buffer == nullptr) error_exit(error_no_memory, "MAKE_WINDOW");
  window_slot& slot = window_table[w];
  slot.top = static_cast<int16_t>(top);
  slot.bottom = static_cast<int16_t>(bottom);
  slot.left = static_cast<int16_t>(left);
  slot.right = static_cast<int16_t>(right);
  // Describing a slot again frees its earlier buffer, and with it any cells not yet restored.
  slot.save_buf.reset(buffer);
  slot.title = title;
  slot.border = static_cast<int16_t>(border);
  slot.active = 0;
  slot.row = 0;
  slot.col = 0;
}

// Copies the cells under the window, frame included, and blanks their characters while leaving the
// attributes. window_restore must walk columns and rows in the same order, as the buffer holds no
// positions.
void window_save(int w) {
  window_slot& slot = window_table[w];
  uint8_t* out = slot.save_buf.get();
  for (int col = slot.left; col <= slot.right; ++col) {
    for (int row = slot.top; row <= slot.bottom; ++row) {
      uint8_t* at = cell(row, col);
      *out++ = at[0];
      *out++ = at[1];
      at[0] = ' ';
    }
  }
}

void window_restore(int w) {
  window_slot& slot = window_table[w];
  const uint8_t* in = slot.save_buf.get();
  for (int col = slot.left; col <= slot.right; ++col) {
    for (int row = slot.top; row <= slot.bottom; ++row) {
      uint8_t* at = cell(row, col);
      at[0] = *in++;
      at[1] = *in++;
    }
  }
  slot.active = 0;
}

void window_border(int w) {
  const window_slot& slot = window_table[w];
  // A screen reader would speak every line of a frame, and a braille display
  // show it before the text: the frame is drawn in blanks.
  const bool frame_lines = !screen_reader_mode();
  // The border cells are written in both modes, so the text inside keeps its place whether lines
  // or blanks are drawn.
  for (int row = slot.top + 1; row <= slot.bottom - 1; ++row) {
    screen_putchar(row, slot.left, frame_lines ? 179 : ' ', attr_normal);
    screen_putchar(row, slot.right, frame_lines ? 179 : ' ', attr_normal);
  }
  for (int col = slot.left + 1; col <= slot.right - 1; ++col) {
    screen_putchar(slot.top, col, frame_lines ? 196 : ' ', attr_normal);
    screen_putchar(slot.bottom, col, frame_lines ? 196 : ' ', attr_normal);
  }
  screen_putchar(slot.top, slot.left, frame_lines ? 218 : ' ', attr_normal);
  screen_putchar(slot.top, slot.right, frame_lines ? 191 : ' ', attr_normal);
  screen_putchar(slot.bottom, slot.left, frame_lines ? 192 : ' ', attr_normal);
  screen_putchar(slot.bottom, slot.right, frame_lines ? 217 : ' ',
                 attr_normal);
}

void window_title(int w) {
  const window_slot& slot = window_table[w];
  if (slot.title == nullptr) return;
  const std::string_view title = slot.title;
  // Centres the title: 31 characters in a frame from column 0 to 78 start at column 23. A title
  // exactly as wide as the box gives -1 / 2, which is 0, and still fits; one character more gives
  // -1 and is not drawn.
  const int offset =
      (slot.right - slot.left - static_cast<int>(title.size())) / 2;
  if (offset >= 0) screen_puts(slot.top, slot.left + offset, title, 7);
}

void window_open(int w) {
  window_slot& slot = window_table[w];
  const bool opening = slot.active == 0;
  // A window already open is not saved again, because that would replace the cells beneath it with
  // its own contents. Its frame and title are still redrawn.
  if (opening) {
    window_save(w);
    slot.active = 1;
  }
  if (slot.border != 0) window_border(w);
  window_title(w);
  cursor_xy(slot.top + slot.row + 1, slot.left + slot.col + 1);
  // A box that opens takes the attention: its top line, where its title
  // stands, is the first line of what changed.
  if (slot.border != 0 && w != 0) {
    if (opening) attention_before[w] = current_attention();
    attention_at({slot.top, slot.left + 1});
  }
}

void window_close(int w, int release) {
  window_slot& slot = window_table[w];
  slot.row = 0;
  slot.col = 0;
  // Only an open window has cells to put back; restoring a closed one would draw old contents over
  // the screen.
  if (slot.active == 1) {
    window_restore(w);
    if (slot.border != 0 && w != 0) attention_at(attention_before[w]);
  }
  // Without its buffer the window cannot be opened again until make_window has given it a new one.
  if (release == 1) slot.save_buf.reset();
}

void window_clear(int w) {
  window_slot& slot = window_table[w];
  for (int row = slot.top + 1; row <= slot.bottom - 1; ++row) {
    for (int col = slot.left + 1; col <= slot.right - 1; ++col) {
      screen_putchar(row, col, ' ', attr_normal);
    }
  }
  // Only the stored cursor goes home; the one on the screen follows at the next window_xy or
  // write.
  slot.row = 0;
  slot.col = 0;
}

void window_attention(int w, int row, int col) {
  const window_slot& slot = window_table[w];
  attention_at({slot.top + row + 1, slot.left + col + 1});
}

int window_xy(int w, int row, int col) {
  window_slot& slot = window_table[w];
  // A window needs at least one cell inside its frame. There is no upper limit on row or column,
  // because window_putchar_core moves the cursor past the last cell after filling it and relies on
  // this call accepting that.
  if (row < 0 || slot.top >= slot.bottom - 1) error_exit(error_range, "WINDOW_XY");
  if (col < 0 || slot.left >= slot.right - 1) error_exit(error_range, "WINDOW_XY");
  slot.row = static_cast<int16_t>(row);
  slot.col = static_cast<int16_t>(col);
  cursor_xy(slot.top + row + 1, slot.left + col + 1);
  return 1;
}

window_position window_cursor(int w) {
  const window_slot& slot = window_table[w];
  return {slot.row, slot.col};
}

void window_puts(int w, std::string_view text, int attr) {
  if (window_table[w].active == 0) error_exit(error_window_not_active, "WINDOW_PUTS");
  // The words are made here because a symbol needs "~" and its key together, while window_putchar
  // sees one character at a time.
  if (symbol_escape && screen_reader_mode() &&
      text.find('~') != std::string_view::npos) {
    for (const char c : symbols_in_words(text)) window_putchar(w, c, attr);
    return;
  }
  for (const char c : text) window_putchar(w, c, attr);
}

void window_puts_plain(int w, std::string_view text, int attr) {
  if (window_table[w].active == 0) error_exit(error_window_not_active, "WINDOW_PUTS");
  for (const char c : text) window_putchar_core(w, c, attr, false, false, 0);
}

// Keeps the window cursor on an interior row after a key read.
static uint16_t settle_cursor(int w, uint16_t key) {
  window_slot& slot = window_table[w];
  if (slot.row < 0) slot.row = 0;
  // The last inside row is bottom - top - 2, which is 22 for a frame from 0 to 24. A line end
  // written there leaves the cursor on 23, and this brings it back to 22.
  if (slot.top + slot.row > slot.bottom - 2) --slot.row;
  window_xy(w, slot.row, slot.col);
  return key;
}

// Reads a key and echoes its character. Keys with a zero character byte return at once, Enter is
// not drawn, and backspace steps left before blanking the cell. At the right border the echo
// stops, but the key is still returned.
uint16_t window_getchx(int w) {
  window_slot& slot = window_table[w];
  if (slot.active == 0) error_exit(error_window_not_active, "WINDOW_GETCHX");
  window_xy(w, slot.row, slot.col);
  const uint16_t key = read_key();
  const char c = static_cast<char>(key & 0xFF);
  if (c == 0) return key;
  if (c == char_backspace) {
    if (slot.col > 0) --slot.col;
    window_xy(w, slot.row, slot.col);
    screen_putchar(slot.top + slot.row + 1, slot.left + slot.col + 1, ' ',
                   attr_normal);
  } else if (c != 13) {
    if (slot.left + slot.col < slot.right - 1) {
      screen_putchar(slot.top + slot.row + 1, slot.left + slot.col + 1,
                     static_cast<uint8_t>(c), attr_normal);
      ++slot.col;
    }
  }
  return settle_cursor(w, key);
}

uint16_t window_getche(int w) {
  window_slot& slot = window_table[w];
  if (slot.active == 0) error_exit(error_window_not_active, "WINDOW_GETCHE");
  window_xy(w, slot.row, slot.col);
  const uint16_t key = read_key();
  // Keys without a character, such as the function keys, are told apart by the caller from the
  // whole 16-bit value.
  if ((key & 0xFF) == 0) return key;
  return settle_cursor(w, key);
}

int window_putchar_core(int w, char c, int attr, bool markup, bool symbols,
                        uint8_t emphasis) {
  window_slot& slot = window_table[w];
  if (slot.active == 0) error_exit(error_window_not_active, "WINDOW_PUTCHAR");
  if (markup) {
    switch (c) {
      case '{':
        highlight = 1;
        return 1;
      case '}':
        highlight = 0;
        return 1;
      case '@':
        highlight = 2;
        return 1;
      case '~':
        if (symbols) {
          symbol_pending = 1;
          return 1;
        }
        break;
      default:
        break;
    }
  }
  uint8_t glyph = static_cast<uint8_t>(c);
  if (symbols && symbol_pending == 1) {
    // The key's own character is replaced by the symbol in the same cell: "x~4" fills two cells,
    // the second with code 253.
    if (const math_symbol* symbol = symbol_of_key(c); symbol != nullptr) {
      glyph = symbol->code;
      symbol_pending = 0;
    }
  }
  if (markup && highlight == 1) {
    attr = attr_reverse;
  } else if (markup && highlight == 2) {
    attr = emphasis;
  }
  const int row = slot.top + slot.row + 1;
  const int col = slot.left + slot.col + 1;
  // Text beyond the right or bottom edge is dropped, not wrapped. Markup has been handled by now,
  // so a "}" out of view still ends the highlight.
  if (col >= slot.right || row >= slot.bottom) return 1;
  if (c == '\n') {
    ++slot.row;
    slot.col = 0;
  } else {
    screen_putchar(row, col, glyph, attr);
    ++slot.col;
  }
  window_xy(w, slot.row, slot.col);
  return 1;
}
