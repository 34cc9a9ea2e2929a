// zel_clr: takes a new student's name and writes a fresh score file.
#include <string>

#include "pc.h"
#include "scores.h"
#include "screen.h"
#include "test_allowance.h"

namespace {

constexpr int name_length_max = 22;

constexpr const char* explanation[] = {
    "This function allows the user to clear the score file of any\n",
    "\n",
    "previously entered data.\n",
    "\n",
    nullptr,  // the timer's line: timer_line()
    "\n",
    "\n",
    "Enter 'Y' to clear score file and enter your name, or enter 'N'\n",
    "\n",
    "to return to the Menu without changing the score file.\n",
};

constexpr int choice_col[] = {23, 35};

// The time a fresh score file starts from: the 60 minutes of the test, or
// what the student has been allowed instead.
std::string timer_line() {
  return "It will also reset the timer to " + std::to_string(allowed_minutes()) +
         " minutes.\n";
}

// No (0) or Yes (1).
int clear_choice() {
  int current = 0;
  for (;;) {
    window_xy(0, 21, choice_col[current]);
    window_puts(0, "X", 3);
    const uint16_t key = window_getche(0);
    window_xy(0, 21, choice_col[current]);
    window_puts(0, " ", 7);
    const char c = static_cast<char>(key & 0xFF);
    if (c != 0) {
      if (const int at = char_index("ny", fold_letter(c)); at != 0)
        return at - 1;
      if (c == char_enter) return current;
      if (c == ' ') current = 1 - current;
    } else if (key == key_left || key == key_right) {
      current = 1 - current;
    }
  }
}

// Takes the cell that window_getchx has just echoed back off the field.
void unecho(int w) {
  window_slot& field = window_table[w];
  if (field.col > 0) --field.col;
  window_xy(w, field.row, field.col);
  screen_putchar(field.top + field.row + 1, field.left + field.col + 1, ' ', 7);
}

// The typed name with its line end, or "" when Enter came on an empty field.
// ESC ends the program.
std::string name_entry() {
  std::string name;
  for (;;) {
    const uint16_t key = window_getchx(1);
    const unsigned char c = key & 0xFF;
    if (c == char_enter) return name.empty() ? name : name + '\n';
    if (c == char_escape) dos_exit(-99);
    if (c == char_backspace) {
      if (!name.empty()) name.pop_back();
    } else if (c >= 32 && c <= 122) {
      name += static_cast<char>(c);
      if (name.size() == name_length_max) return name + '\n';
    } else if (c == 0) {
      // A function or cursor key takes the last character back, as
      // backspace does.
      if (!name.empty()) {
        name.pop_back();
        unecho(1);
      }
    } else {
      // Not accepted: the field goes on showing exactly the name.
      unecho(1);
    }
  }
}

void show_message(const char* message) {
  window_open(9);
  window_xy(9, 12, 30);
  window_puts(9, message, 12);
}

}  // namespace

int main() {
  answers.fill(0);
  student_name.clear();
  cursor_shape(0, 0);
  check_display_mode();
  make_window(0, " ZEL MATH - [Clear Score File] ", 0, 0, 24, 78, 1);
  make_window(9, "", 1, 1, 23, 77, 0);
  make_window(1, "", 21, 37, 23, 60, 0);

  for (;;) {
    clear_screen();
    cursor_xy(0, 0);
    window_open(0);
    for (int i = 0; i < 10; ++i) {
      window_xy(0, 5 + i, 8);
      window_puts(0, explanation[i] ? explanation[i] : timer_line(), 3);
    }
    window_xy(0, 21, 0);
    window_puts(0, " Clear score file : No[ ]  or  Yes[ ] ", 7);
    if (clear_choice() == 0) dos_exit(-99);

    window_clear(0);
    show_message("C L E A R I N G");
    window_close(9, 0);

    window_open(1);
    window_xy(0, 21, 17);
    window_puts(0, "Enter Student Name: ", 7);
    const std::string name = name_entry();
    window_close(1, 0);
    if (name.empty()) continue;

    window_clear(0);
    show_message("U P D A T I N G");
    student_name = name;
    time_left = allowed_minutes() * 60;
    course_status = 0;
    score_reserved = 99;
    answers.fill(0);
    write_scores();
    dos_exit(-99);
  }
}
