#include "screen_writer.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "cp437.h"
#include "short_screen.h"

namespace {

// ANSI numbers its colours red, green, blue where the PC has blue, green,
// red.
constexpr int8_t ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Cursor styles of the Ss string: blinking block, blinking underline.
constexpr int style_block = 1;
constexpr int style_line = 3;

// What a cleared terminal shows: blanks, light grey on black.
constexpr uint8_t attr_blank = 7;

}  // namespace

screen_writer::screen_writer(term_caps caps, bool reading_order)
    : caps_(std::move(caps)), reading_order_(reading_order) {
  bool ansi = !caps_.foreground.empty() && !caps_.background.empty();
  bool pc = !caps_.pc_foreground.empty() && !caps_.pc_background.empty();
  colour_ = caps_.colours >= 8 && (ansi || pc);
  sixteen_colours_ = colour_ && ansi && caps_.colours >= 16;
  if (!colour_) return;
  for (int c = 0; c < 16; ++c) {
    int n = c & 7;
    if (ansi) {
      n = ansi_of_pc[n];
      if (sixteen_colours_) n += c & 8;
      foreground_[c] = term_param(caps_.foreground, n);
      background_[c] = term_param(caps_.background, n);
    } else {
      foreground_[c] = term_param(caps_.pc_foreground, n);
      background_[c] = term_param(caps_.pc_background, n);
    }
  }
}

screen_writer::look screen_writer::look_of(uint8_t attribute) const {
  look l;
  int fg = attribute & 0x0F;
  int bg = (attribute >> 4) & 0x07;
  bool bright_bg = (attribute & 0x80) != 0;
  if (colour_) {
    bool bright = (fg & 8) != 0;
    if (!sixteen_colours_) {
      fg &= 7;
      l.bold = bright;
    }
    l.foreground = static_cast<int8_t>(fg);
    l.background =
        static_cast<int8_t>(sixteen_colours_ && bright_bg ? bg + 8 : bg);
    return l;
  }
  // A monochrome adapter: black on black shows nothing, black on grey is
  // reverse, blue on black underlines, intensity is bold.
  if ((fg & 7) == 0 && bg == 0) {
    l.invisible = true;
    return l;
  }
  l.reverse = bg == 7 && (fg & 7) == 0;
  l.underline = bg == 0 && (fg & 7) == 1;
  l.bold = (fg & 8) != 0;
  return l;
}

std::string_view screen_writer::glyph(uint8_t character,
                                      uint8_t attribute) const {
  if (look_of(attribute).invisible) return " ";
  return cp437_to_utf8(character);
}

void screen_writer::set_look(const look& wanted, std::string& out) {
  if (look_known_ && wanted == current_) return;
  const look shown = wanted.invisible ? look{} : wanted;
  if (!look_known_ || (current_.bold && !shown.bold) ||
      (current_.reverse && !shown.reverse) ||
      (current_.underline && !shown.underline)) {
    out += caps_.attributes_off;
    current_ = look{};
  }
  if (shown.foreground != current_.foreground && shown.foreground >= 0) {
    out += foreground_[shown.foreground];
  }
  if (shown.background != current_.background && shown.background >= 0) {
    out += background_[shown.background];
  }
  if (shown.bold && !current_.bold) out += caps_.bold;
  if (shown.reverse && !current_.reverse) out += caps_.reverse;
  if (shown.underline && !current_.underline) out += caps_.underline;
  current_ = wanted;
  look_known_ = true;
}

void screen_writer::move_to(int row, int col, const uint8_t* cells,
                            std::string& out) {
  if (row == row_ && col == col_) return;
  std::string address = move(terminal_row(row), col);
  // A short run of unchanged cells in the attributes already set is cheaper
  // to write again than a cursor address.
  if (row == row_ && col_ >= 0 && col > col_ && look_known_) {
    std::string run;
    for (int c = col_; c < col && run.size() < address.size(); ++c) {
      const uint8_t* cell = cells + row * text_cols * 2 + c * 2;
      if (!(look_of(cell[1]) == current_)) break;
      run += glyph(cell[0], cell[1]);
      if (c == col - 1 && run.size() < address.size()) {
        out += run;
        col_ = col;
        return;
      }
    }
  }
  out += address;
  row_ = row;
  col_ = col;
}

void screen_writer::put_cell(int row, int col, const uint8_t* cells,
                             std::string& out) {
  const uint8_t* cell = cells + row * text_cols * 2 + col * 2;
  move_to(row, col, cells, out);
  set_look(look_of(cell[1]), out);
  out += glyph(cell[0], cell[1]);
  if (col + 1 < text_cols) {
    col_ = col + 1;
  } else {
    row_ = col_ = -1;  // at the margin the terminals disagree
  }
}

void screen_writer::send_cell(int row, int col, const uint8_t* cells,
                              int scrolling_row, std::string& out) {
  const int at = row * text_cols * 2 + col * 2;
  shown_[at] = cells[at];
  shown_[at + 1] = cells[at + 1];
  if (row == scrolling_row && col == text_cols - 1) {
    // Writing the very last cell of a terminal that wraps at once would
    // scroll the whole screen up.
    if (caps_.margins_off.empty() || caps_.margins_on.empty()) return;
    out += caps_.margins_off;
    put_cell(row, col, cells, out);
    out += caps_.margins_on;
  } else {
    put_cell(row, col, cells, out);
  }
}

void screen_writer::clear_screen(std::string& out) {
  // A screen reader misses the first line of a screen cleared at once; one
  // cleared from the top left down it reads whole.
  if (reading_order_ && !caps_.clear_below.empty()) {
    out += move(0, 0);
    out += caps_.clear_below;
  } else if (!caps_.clear_all.empty()) {
    out += caps_.clear_all;
  } else {
    return;
  }
  row_ = col_ = 0;
}

std::string screen_writer::update(const uint8_t* cells,
                                  const cursor_view& cursor,
                                  int terminal_rows) {
  std::string out;
  int left_out = -1;
  if (terminal_rows < text_rows) {
    const short_screen layout = short_screen_layout(cells);
    left_out = layout.left_out;
    if (left_out == 0) set_title(layout.title, out);
  }
  if (left_out != left_out_) {
    left_out_ = left_out;
    redraw_ = true;
    row_ = col_ = -1;
  }
  if (!cursor.visible && visible_ != 0) {
    out += caps_.cursor_hide;
    visible_ = 0;
  }
  bool all = redraw_;
  if (all) {
    out += caps_.attributes_off;
    current_ = look{};
    look_known_ = true;
    clear_screen(out);
    redraw_ = false;
  }
  bool last_cell_scrolls = caps_.auto_margins && !caps_.wrap_is_delayed &&
                           terminal_rows <= text_rows;
  const int last_row =
      left_out_ == text_rows - 1 ? text_rows - 2 : text_rows - 1;
  // The row whose last cell scrolls the terminal when written, or -1.
  const int scrolling_row = last_cell_scrolls ? last_row : -1;
  if (reading_order_) {
    if (all) blank_shown();
    const std::optional<std::pair<int, int>> text_end = text_change_end(cells);
    for (int row = 0; row < text_rows; ++row) {
      const int at = row * text_cols * 2;
      if (row != left_out_ &&
          !std::equal(cells + at, cells + at + text_cols * 2, shown_.data() + at))
        send_row(row, cells, scrolling_row, out);
      std::copy(cells + at, cells + at + text_cols * 2, shown_.begin() + at);
    }
    if (text_end) {
      shown_row_ = text_end->first;
      shown_col_ = std::min(text_end->second, text_cols - 1);
    } else if (!cursor.keep) {
      shown_row_ = cursor.row;
      shown_col_ = cursor.col;
    }
  }
  for (int row = 0; row < text_rows && !reading_order_; ++row) {
    const uint8_t* first = cells + row * text_cols * 2;
    const uint8_t* shown = shown_.data() + row * text_cols * 2;
    if (row == left_out_) {
      // Not shown: a change to it is drawn when the row is shown again,
      // which redraws the whole screen.
      std::copy(first, first + text_cols * 2, shown_.begin() + (first - cells));
      continue;
    }
    for (int col = 0; col < text_cols; ++col) {
      if (all || first[col * 2] != shown[col * 2] ||
          first[col * 2 + 1] != shown[col * 2 + 1]) {
        send_cell(row, col, cells, scrolling_row, out);
      }
    }
  }
  if (cursor.visible) {
    int row = cursor.row;
    int col = cursor.col;
    if (reading_order_) {
      row = shown_row_;
      col = shown_col_;
    }
    // On the row left out, the cursor shows on the row above it.
    if (row == left_out_ && row > 0) --row;
    move_to(row, col, cells, out);
    int style = cursor.block ? style_block : style_line;
    if (style != style_ && !caps_.cursor_style.empty()) {
      out += term_param(caps_.cursor_style, style);
      style_ = style;
    }
    if (visible_ != 1) {
      out += caps_.cursor_show;
      visible_ = 1;
    }
  }
  return out;
}

void screen_writer::set_title(const std::string& title, std::string& out) {
  if (caps_.title_start.empty() || (title_known_ && title == title_)) return;
  out += caps_.title_start;
  for (const char c : title) out += cp437_to_utf8(static_cast<uint8_t>(c));
  out += caps_.title_end;
  title_ = title;
  title_known_ = true;
}

std::string screen_writer::clear_apart() {
  std::string out = caps_.attributes_off;
  current_ = look{};
  look_known_ = true;
  clear_screen(out);
  blank_shown();
  redraw_ = false;
  return out;
}

void screen_writer::blank_shown() {
  for (int at = 0; at < text_bytes; at += 2) {
    shown_[at] = ' ';
    shown_[at + 1] = attr_blank;
  }
}

namespace {

// The cells of a row up to its last one that is not a blank: as much as a
// terminal holds of it as text when the rest is erased.
int text_length(const uint8_t* row) {
  int length = text_cols;
  while (length > 0 && (row[(length - 1) * 2] == ' ' || row[(length - 1) * 2] == 0))
    --length;
  return length;
}

// The screen as the text a screen reader reads of it: each row to its last
// character that is not a blank, and a line end; beside it, the row and
// column of every character.
struct screen_text {
  std::string text;
  std::vector<std::pair<int, int>> place;
};

screen_text text_of(const uint8_t* cells, int left_out) {
  screen_text t;
  for (int row = 0; row < text_rows; ++row) {
    if (row == left_out) continue;
    const uint8_t* cell = cells + row * text_cols * 2;
    const int length = text_length(cell);
    for (int col = 0; col < length; ++col) {
      t.text += static_cast<char>(cell[col * 2]);
      t.place.emplace_back(row, col);
    }
    t.text += '\n';
    t.place.emplace_back(row, length);
  }
  return t;
}

}  // namespace

std::optional<std::pair<int, int>> screen_writer::text_change_end(
    const uint8_t* cells) const {
  // A terminal tells a screen reader of a change as the text between what
  // the old and the new screen have alike at their start and at their end.
  const screen_text before = text_of(shown_.data(), left_out_);
  const screen_text after = text_of(cells, left_out_);
  if (before.text == after.text) return std::nullopt;
  size_t prefix = 0;
  while (prefix < before.text.size() && prefix < after.text.size() &&
         before.text[prefix] == after.text[prefix])
    ++prefix;
  size_t suffix = 0;
  while (suffix < before.text.size() - prefix &&
         suffix < after.text.size() - prefix &&
         before.text[before.text.size() - 1 - suffix] ==
             after.text[after.text.size() - 1 - suffix])
    ++suffix;
  const size_t end = after.text.size() - suffix;
  if (end >= after.place.size()) return after.place.back();
  return after.place[end];
}

void screen_writer::send_row(int row, const uint8_t* cells, int scrolling_row,
                             std::string& out) {
  const uint8_t* cell = cells + row * text_cols * 2;
  const int length = text_length(cell);
  for (int col = 0; col < length; ++col)
    send_cell(row, col, cells, scrolling_row, out);
  const int shown_length = text_length(shown_.data() + row * text_cols * 2);
  if (shown_length <= length) return;
  if (caps_.clear_to_eol.empty()) {
    for (int col = length; col < shown_length; ++col)
      send_cell(row, col, cells, scrolling_row, out);
    return;
  }
  move_to(row, length, cells, out);
  set_look(look_of(attr_blank), out);
  out += caps_.clear_to_eol;
}

void screen_writer::redraw_all() {
  redraw_ = true;
  title_known_ = false;
  look_known_ = false;
  row_ = col_ = -1;
  visible_ = -1;
  style_ = 0;
}

std::string screen_writer::reset_sequence() {
  std::string out = caps_.attributes_off + caps_.cursor_show;
  if (style_ != 0) out += caps_.cursor_style_reset;
  look_known_ = false;
  visible_ = -1;
  style_ = 0;
  return out;
}
