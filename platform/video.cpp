// BIOS video services and the console, over the machine's video memory.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "pc.h"
#include "teletype.h"
#include "terminal.h"
#include "write_all.h"

uint8_t* video_segment(uint16_t segment) {
  (void)segment;  // one display: both text segments are the same memory
  return machine().text.data();
}

void graphics_marks(std::string_view marks) {
  machine().marks = marks;
}

uint8_t* graphics_memory() {
  return machine().picture.data();
}

int bios_get_video_mode() {
  return machine().mode;
}

bool bios_set_video_mode(int mode) {
  machine_state& m = machine();
  if (mode == 4) return terminal_enter_graphics();
  if (m.text_mode == 0 || mode != m.text_mode) return false;
  if (m.mode == 4) terminal_leave_graphics();
  text_scroll_up(m.text.data(), 0, 7, 0, 0, text_rows - 1, text_cols - 1);
  m.cursor = {};
  return true;
}

void video_ask_graphics() {
  machine();  // the terminal is set up first
  terminal_ask_graphics();
}

bool video_graphics_available() {
  return terminal_graphics_available();
}

void bios_set_cursor_shape(int start_line, int end_line) {
  machine_state& m = machine();
  m.cursor_start = start_line;
  m.cursor_end = end_line;
}

void bios_set_cursor_position(int row, int col) {
  machine_state& m = machine();
  m.cursor.row = std::clamp(row, 0, text_rows - 1);
  m.cursor.col = std::clamp(col, 0, text_cols - 1);
  m.cursor.placed = true;
}

void bios_scroll_up(int lines, uint8_t attr, int top, int left, int bottom,
                    int right) {
  text_scroll_up(machine().text.data(), lines, attr, top, left, bottom, right);
}

void console_write(const char* text, size_t length) {
  machine_state& m = machine();
  if (m.mode == 0) {
    // No screen to draw into: the bytes go out as they are.
    write_all(STDOUT_FILENO, std::string_view(text, length));
    return;
  }
  // The console is standard output in text mode: a line end goes to the
  // screen as carriage return and line feed.
  std::string screen_text;
  screen_text.reserve(length + 8);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '\n') screen_text += '\r';
    screen_text += text[i];
  }
  if (m.mode == 4) {
    m.bells += graphics_teletype(m.picture.data(), m.grid, m.cursor,
                                 screen_text.data(), screen_text.size());
  } else {
    m.bells += text_teletype(m.text.data(), m.cursor, screen_text.data(),
                             screen_text.size());
  }
}

void console_write(const std::string& text) {
  console_write(text.data(), text.size());
}
