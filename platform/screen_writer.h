// Brings a terminal up to date with the text screen: sends only the cells
// that changed since the last update, in as few bytes as the terminal
// description allows, then places and shapes the cursor.
//
// The writer keeps a copy of what the terminal shows, so it works on plain
// arrays and strings and needs no terminal itself.
//
// In reading order (the screen-reader mode) every row that changed is sent
// whole, top to bottom, and a new screen is cleared from the top left down
// rather than all at once: a screen reader then finds each line complete and
// in the order it is read. An update that changes the screen leaves the
// cursor just after the last cell that changed: a screen reader speaks the
// text a function or cursor key brought only when it ends at the cursor,
// and then reads it from its first changed line down. An update that changes
// nothing moves the cursor only where it is asked to.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "pc.h"
#include "term_caps.h"

// Where and how the hardware cursor shows.
struct cursor_view {
  int row = 0;
  int col = 0;
  bool visible = true;
  bool block = false;  // a full block rather than a thin line
  // Reading order only: the cursor stays where the last update left it
  // unless this update changes the screen.
  bool keep = false;
};

class screen_writer {
 public:
  explicit screen_writer(term_caps caps, bool reading_order = false);

  const term_caps& caps() const { return caps_; }
  // 3 where the terminal shows colours, 7 where it only has attributes.
  int video_mode() const { return colour_ ? 3 : 7; }

  // The bytes that change the terminal from what it last showed to `cells`
  // (text_bytes of character and attribute), with the cursor as `cursor`.
  // `terminal_rows` tells whether the last screen row is the terminal's; a
  // terminal one row short shows every row but the one that carries least
  // (a window's top border, whose title goes to the terminal's title).
  std::string update(const uint8_t* cells, const cursor_view& cursor,
                     int terminal_rows);

  // What the terminal shows is no longer known (a resize, another program,
  // a picture): the next update clears it and draws every cell.
  void redraw_all();

  // Reading order: a screen drawn anew goes onto a cleared terminal, sent
  // apart and a moment before the text, so that the cleared screen is what
  // a screen reader compares the new text with, and the text it is told of
  // ends where the cursor is left. True when the next update draws anew.
  bool clears_apart() const { return reading_order_ && redraw_; }
  // The clearing, after which the terminal is known to be blank.
  std::string clear_apart();

  // Attributes off, cursor shown in the terminal's own shape: how the
  // terminal is left for whatever runs next.
  std::string reset_sequence();

  std::string move(int row, int col) const {
    return term_param(caps_.move_cursor, row, col);
  }

 private:
  // How one attribute byte shows: colours (-1 = the terminal's default) and
  // attributes.
  struct look {
    int8_t foreground = -1;
    int8_t background = -1;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    bool invisible = false;
    bool operator==(const look&) const = default;
  };

  look look_of(uint8_t attribute) const;
  void set_look(const look& wanted, std::string& out);
  void move_to(int row, int col, const uint8_t* cells, std::string& out);
  void put_cell(int row, int col, const uint8_t* cells, std::string& out);
  void send_cell(int row, int col, const uint8_t* cells, int scrolling_row,
                 std::string& out);
  // Reading order: a row to its last character that is not a blank, the
  // rest of what it showed erased.
  void send_row(int row, const uint8_t* cells, int scrolling_row,
                std::string& out);
  // Where the text that differs from what the terminal shows ends.
  std::optional<std::pair<int, int>> text_change_end(
      const uint8_t* cells) const;
  void blank_shown();
  void clear_screen(std::string& out);
  std::string_view glyph(uint8_t character, uint8_t attribute) const;
  int terminal_row(int row) const {
    return left_out_ >= 0 && row > left_out_ ? row - 1 : row;
  }
  void set_title(const std::string& title, std::string& out);

  term_caps caps_;
  bool reading_order_ = false;
  bool colour_ = false;
  bool sixteen_colours_ = false;
  std::array<std::string, 16> foreground_;
  std::array<std::string, 16> background_;

  std::array<uint8_t, text_bytes> shown_{};
  bool redraw_ = true;
  bool look_known_ = false;
  look current_;
  int shown_row_ = 0;  // where reading order last left the cursor
  int shown_col_ = 0;
  int row_ = -1;  // terminal cursor, -1 when unknown
  int col_ = -1;
  int visible_ = -1;   // 0 hidden, 1 shown, -1 unknown
  int style_ = 0;      // cursor style last sent, 0 = the terminal's own
  int left_out_ = -1;  // the screen row the terminal does not show, or -1
  std::string title_;  // the terminal's title as last set, code page 437
  bool title_known_ = false;
};
