// Loading help files and showing their pages in window 4.
#include "help.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "bank.h"
#include "dos_text.h"
#include "screen.h"

std::optional<load_failure> load_help_file(help_buffer& buffer,
                                           const char* file_name) {
  // The lines the buffer takes come from the file's first bytes; what lies
  // beyond is never read.
  std::string text;
  if (auto failure =
          load_dos_text_checked(file_name, "HELP_FILE", text, help_file_limit,
                                beyond_limit::ignored)) {
    return failure;
  }
  text_cursor in(text);
  std::memset(buffer, 0, sizeof buffer);
  for (int i = 1; i <= help_max_lines; ++i) {
    if (!in.get_line(buffer[i], help_line_size)) break;
  }
  return std::nullopt;
}

void help_file(help_buffer& buffer, const char* file_name) {
  if (const auto failure = load_help_file(buffer, file_name)) {
    error_exit(failure->code, failure->tag);
  }
}

// Writes page p into the cleared window 4. The page table may name any line
// numbers; only lines the buffer holds are shown.
static void show_page_lines(help_buffer& buffer, int page) {
  const char* table = buffer[1];
  const int first = field_value(table, 3 * page);
  const int last = field_value(table, 27 + 3 * page);
  window_clear(help_window);
  window_xy(help_window, 0, 0);
  // Only the lines between them that the buffer holds: the numbers may be
  // anything, and the time taken must not grow with them.
  for (int i = std::max(first, 1); i <= std::min(last, help_max_lines); ++i) {
    window_puts(help_window, buffer[i], attr_normal);
  }
}

void help_page(help_buffer& buffer, int page) {
  window_open(help_window);
  show_page_lines(buffer, page);
  wait_for_character(' ');
  window_close(help_window, 0);
}

void menu_help(help_buffer& buffer) {
  if (!window_table[4].save_buf) make_window(help_window, "", 3, 7, 23, 73, 1);
  help_page(buffer, 0);
}

void report_help(help_buffer& buffer) {
  window_open(help_window);
  show_page_lines(buffer, 0);
  for (;;) {
    const uint16_t key = window_getche(frame_window);
    if ((key & 0xFF) == ' ') {
      window_close(help_window, 0);
      return;
    }
    if (key == (67 << 8)) {
      show_page_lines(buffer, 1);
      wait_for_character(' ');
      show_page_lines(buffer, 0);
    }
  }
}
