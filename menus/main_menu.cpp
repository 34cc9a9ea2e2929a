// zel_menu and zel_ret: the main menu. It shows the student's name and the
// course status, offers the options the status allows and starts the chosen
// program. zel_menu first shows the logo and the title screen.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "course_texts.h"
#include "figures.h"
#include "help.h"
#include "menu_select.h"
#include "menu_start.h"
#include "pc.h"
#include "program_start.h"
#include "scores.h"
#include "screen.h"

namespace {

constexpr std::array<const char*, 6> option_texts = {
    " ** A.  Test Mode\n\n",
    " ** B.  Explanation Mode\n\n",
    " ** C.  Tutorial Mode\n\n",
    " ** D.  Score & Analysis\n\n",
    " ** E.  Enter Name \\ Clear Score File\n\n",
    " ** F.  Skill Builder Exercises\n\n",
};

constexpr std::array<const char*, 6> program_names = {
    "zel_tst.exe", "zel_exp.exe", "zel_tut.exe",
    "zel_scr.exe", "zel_clr.exe", "zel_sbm.exe",
};

struct option_set {
  std::array<int, 4> rows;
  std::array<int, 4> options;
  const char* keys;
  int count;
};

constexpr option_set set_new = {{5, 9, 13, 15}, {0, 2, 4, 5}, "acef", 4};
constexpr option_set set_testing = {{5, 13, 15}, {0, 4, 5}, "aef", 3};
constexpr option_set set_done = {{7, 11, 13, 15}, {1, 3, 4, 5}, "bdef", 4};
constexpr option_set set_tutorial = {{9, 13, 15}, {2, 4, 5}, "cef", 3};
// A status that no program writes, met before any other: only a new name
// (which writes a sound file) and the skill builders, which do not use it.
constexpr option_set set_unknown = {{13, 15}, {4, 5}, "ef", 2};

const option_set* options_for(int status, const option_set* previous) {
  switch (status) {
    case 0:
      return &set_new;
    case 1:
      return &set_testing;
    case 4:
    case 8:
      return &set_done;
    case 5:
      return &set_tutorial;
    default:
      return previous != nullptr ? previous : &set_unknown;
  }
}

constexpr int option_rows[] = {5, 7, 9, 11, 13, 15};

void put_at(int row, int col, std::string_view text, int attr) {
  window_xy(frame_window, row, col);
  window_puts(frame_window, text, attr);
}

// The screen-reader mode tells a locked option in words where the design
// shows two asterisks.
void say_locked_options(const option_set& set) {
  for (int i = 0; i < 6; ++i) {
    const auto enabled = set.rows.begin() + set.count;
    if (std::find(set.rows.begin(), enabled, option_rows[i]) != enabled)
      continue;
    std::string line = option_texts[i];
    line.replace(line.find("**"), 2, "  ");
    line.erase(line.find('\n'));
    put_at(option_rows[i], 22, line + ", not available yet", 7);
  }
}

#if ZEL_TITLE_SCREEN
// The title screen; ESC here ends the program with -88.
void title_screen() {
  clear_screen();
  cursor_xy(0, 0);
  make_window(frame_window, "", 0, 0, 24, 78, 0);
  window_open(frame_window);
  window_clear(frame_window);
  constexpr int rows[] = {5, 7, 9, 11, 13, 15, 16, 18, 19};
  constexpr int cols[] = {36, 29, 16, 29, 27, 13, 13, 13, 13};
  constexpr int attrs[] = {10, 7, 7, 10, 3, 3, 3, 3, 3};
  for (int i = 0; i < 9; ++i) {
    const std::string_view line = course.title_lines[i];
    // The first five lines are centred on column 39.
    const int col = i < 5 ? 39 - static_cast<int>(line.size()) / 2 : cols[i];
    put_at(rows[i], col, line, attrs[i]);
  }
  put_at(22, 0, " <SPACE BAR> START            \n", 7);
  for (;;) {
    const char c = static_cast<char>(window_getche(frame_window) & 0xFF);
    if (c == ' ') break;
    if (c == char_escape) dos_exit(-88);
  }
  window_close(frame_window, 1);
}
#endif

void menu_pass(help_buffer& help, const option_set*& set) {
  read_scores();
  set = options_for(course_status, set);

  clear_screen();
  cursor_xy(0, 0);
  // The window keeps the title's address for as long as it is described.
  static const std::string title = " ZEL MATH MENU : " + course.test_name + " ";
  make_window(frame_window, title.c_str(), 0, 0, 24, 78, 1);
  window_open(frame_window);
  window_clear(frame_window);
  put_at(1, 0, "STATUS:  ", 7);
  const bool known = course_status >= 0 && course_status <= 8;
  put_at(1, 9, known ? course_status_texts[course_status] : " ", 3);
  put_at(3, 0, "STUDENT: ", 7);
  window_xy(frame_window, 3, 9);
  window_puts_plain(frame_window, student_name, attr_cyan);
  for (int i = 0; i < 6; ++i) put_at(option_rows[i], 22, option_texts[i], 7);
  for (int i = 0; i < set->count; ++i) put_at(set->rows[i], 23, "[ ]", 7);
  if (screen_reader_mode()) say_locked_options(*set);

  const menu_layout layout = {
      std::span<const int>(set->rows.data(), set->count), set->keys,
      "                              \n", " <ESC> EXIT :  <F1> HELP      \n"};
  const int chosen = menu_select(20, &help, layout);
  window_close(frame_window, 1);
  if (chosen == -99) {
    clear_screen();
    dos_exit(-99);
  }
  const int option = set->options[chosen];
  if (option == 5) {
    dos_exec_replace(program_names[5], {program_names[5], "execl", "two"});
    dos_exit(99);
  }
  start_program(program_names[option], {"exec"});
}

}  // namespace

int main() {
  help_buffer& help = menu_start();
#if ZEL_TITLE_SCREEN
  // A picture without words tells a screen reader nothing.
  if (graphics_unavailable() == 0 && !screen_reader_mode()) display();
  title_screen();
#endif
  const option_set* set = nullptr;
  for (;;) menu_pass(help, set);
}
