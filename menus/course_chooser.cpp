// zel_chs: the course chooser, which the launcher shows when more than one
// course is installed and none is named. It lists the courses by title with
// the student's status in each, in the main menu's style, and ends with the
// chosen course's place in the list (1 for the first) as its status, or
// with the orderly -99 on ESC.
//
//   zel_chs STUDENT TITLE STATUS [TITLE STATUS ...]
#include <algorithm>
#include <string>
#include <vector>

#include "menu_select.h"
#include "pc.h"
#include "screen.h"
#include "terminal.h"

namespace {

constexpr int courses_shown = 8;  // rows 3 to 18, two to a course
constexpr int first_row = 3;
constexpr int entry_col = 2;
constexpr int status_col = 11;
constexpr int mark_col = 4;
constexpr int footer_row = 20;
constexpr int bad_arguments = 99;

void put_at(int row, int col, std::string_view text, int attr) {
  window_xy(frame_window, row, col);
  window_puts(frame_window, text, attr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3 || args.size() % 2 != 1) return bad_arguments;
  const int count =
      std::min(static_cast<int>(args.size() / 2), courses_shown);
  cursor_shape(0, 0);
  check_display_mode();
  clear_screen();
  cursor_xy(0, 0);
  make_window(frame_window, " ZEL MATH COURSES ", 0, 0, 24, 78, 1);
  window_open(frame_window);
  window_clear(frame_window);
  put_at(1, 0, "STUDENT: ", 7);
  window_xy(frame_window, 1, 9);
  window_puts_plain(frame_window, args[0], attr_cyan);
  std::vector<int> rows;
  std::string keys;
  for (int i = 0; i < count; ++i) {
    const int row = first_row + 2 * i;
    const char letter = static_cast<char>('A' + i);
    put_at(row, entry_col, std::string(" [ ] ") + letter + ".  ", 7);
    // Titles and statuses come from the courses and the score files: data,
    // shown without markup.
    window_xy(frame_window, row, status_col);
    window_puts_plain(frame_window, args[1 + 2 * i], attr_light_grey);
    window_xy(frame_window, row + 1, status_col);
    window_puts_plain(frame_window, args[2 + 2 * i], attr_cyan);
    rows.push_back(row);
    keys += static_cast<char>('a' + i);
  }
  const menu_layout layout = {rows, keys, "                              \n",
                              " <ESC> EXIT :  <ENTER> START  \n", mark_col};
  const int chosen = menu_select(footer_row, nullptr, layout);
  window_close(frame_window, 1);
  clear_screen();
  if (chosen != -99) terminal_keep_screen();
  dos_exit(chosen == -99 ? -99 : chosen + 1);
}
