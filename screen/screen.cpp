// Start-up checks, the BIOS wrappers, the printer check and the fatal exit.
#include "screen.h"

#include <algorithm>
#include <cstdio>

#include "pc.h"

// Finds the text video memory, passes cursor, key and mode calls on to the BIOS layer, and ends
// the program on a fatal error. The pointer stays null until check_display_mode has run, so that
// call must come before any window is drawn. A fatal error goes from error_exit through
// error_exit_line to dos_exit.
uint8_t* screen_memory = nullptr;

static void no_printer_wait() {}
void (*printer_wait)() = no_printer_wait;

const std::array<const char*, 9> error_messages = {
    "RECORD ZERO NOT USED",
    "too many windows",
    "range error",
    "window won't fit",
    "can't allocate enough memory to run program",
    "video must be in 80 column text mode",
    "window not active",
    "can't open file",
    "I/O error",
};

int get_video_mode() {
  return bios_get_video_mode();
}

void check_display_mode() {
  // Mode 7 is monochrome text, with its memory at segment B000; 2 and 3 are the 80 column colour
  // modes at B800. The error path clears the screen through the BIOS, so it works with
  // screen_memory still null.
  switch (get_video_mode()) {
    case 7:
      screen_memory = video_segment(0xB000);
      break;
    case 2:
    case 3:
      screen_memory = video_segment(0xB800);
      break;
    default:
      error_exit(error_not_text_mode, "MAIN");
  }
}

void clear_screen() {
  bios_scroll_up(0, attr_normal, 0, 0, 24, 79);
}

void cursor_xy(int row, int col) {
  bios_set_cursor_position(row, col);
}

void cursor_shape(int start_line, int end_line) {
  bios_set_cursor_shape(start_line, end_line);
}

uint16_t read_key() {
  return bios_read_key();
}

// The position counts from 1 so that 0 can mean "not found": 'b' in "abc" gives 2.
int char_index(std::string_view text, char c) {
  const auto at = text.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

char fold_letter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void wait_for_character(char wanted) {
  while (static_cast<char>(window_getche(frame_window) & 0xFF) != wanted) {
  }
}

void (*error_exit_hook)(int code, const char* tag) = nullptr;

void error_exit(error_code code, const char* tag) {
  if (error_exit_hook != nullptr) error_exit_hook(code, tag);
  // A tag too long for the line is cut; the line end always stays.
  char line[128];
  const int formatted = std::snprintf(line, sizeof line - 1, "ERROR : %s %s",
                                      error_messages[code], tag);
  // snprintf returns the length the whole text would have had, so it is limited to the 126
  // characters that fit; a failure, being negative, leaves just the line end.
  size_t length = static_cast<size_t>(
      std::clamp(formatted, 0, static_cast<int>(sizeof line) - 2));
  line[length++] = '\n';
  error_exit_line(std::string_view(line, length));
}

void error_exit_line(std::string_view line) {
  clear_screen();
  for (int i = 0; i < 23; ++i) console_write(line.data(), line.size());
  dos_exit(99);
}
