// zel_clr: takes a new student's name and writes a fresh score file. Once the
// test or the tutorial is complete it also offers a new attempt under the
// same name. Either way the attempt that the old score file holds is kept in
// the history first.
#include <fcntl.h>

#include <string>
#include <string_view>

#include "attempt_keeping.h"
#include "dos_text.h"
#include "pc.h"
#include "plain_file.h"
#include "score_text.h"
#include "scores.h"
#include "screen.h"
#include "test_allowance.h"

namespace {

// The window table beside the frame: the name field and the message box.
constexpr int name_window = 1;
constexpr int message_window = 9;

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

// The marks of No, Yes and, where it is offered, New attempt.
constexpr int choice_col[] = {23, 35, 55};
constexpr int choice_new_attempt = 2;

// Offered below the explanation once the test or the tutorial is complete.
constexpr const char* attempt_lines[] = {
    "Enter 'A' to start a new attempt under the same name: the\n",
    "\n",
    "finished attempt is kept with its date and its score.\n",
};
constexpr const char* choice_line = " Clear score file : No[ ]  or  Yes[ ] ";
constexpr const char* attempt_choice = " or  New attempt[ ] ";

// The time a fresh score file starts from: the 60 minutes of the test, or
// what the student has been allowed instead.
std::string timer_line() {
  return "It will also reset the timer to " +
         std::to_string(allowed_minutes()) + " minutes.\n";
}

// No (0), Yes (1) or, with `count` 3, New attempt (2).
int clear_choice(int count) {
  const std::string_view keys = count == 3 ? "nya" : "ny";
  int current = 0;
  for (;;) {
    window_xy(frame_window, 21, choice_col[current]);
    window_puts(frame_window, "X", attr_cyan);
    const uint16_t key = window_getche(frame_window);
    window_xy(frame_window, 21, choice_col[current]);
    window_puts(frame_window, " ", attr_light_grey);
    const char c = static_cast<char>(key & 0xFF);
    if (c != 0) {
      if (const int at = char_index(keys, fold_letter(c)); at != 0)
        return at - 1;
      if (c == char_enter) return current;
      if (c == ' ') current = (current + 1) % count;
    } else if (key == key_right) {
      current = (current + 1) % count;
    } else if (key == key_left) {
      current = (current + count - 1) % count;
    }
  }
}

// The letters of the PC's character set beyond ASCII that a name may hold
// (\x80 to \x9a: C cedilla to U umlaut, \xa0 to \xa5: a acute to N tilde,
// \xe1: sharp s), kept in the score file as those bytes.
bool pc_letter(unsigned char c) {
  return (c >= 0x80 && c <= 0x9a) || (c >= 0xa0 && c <= 0xa5) || c == 0xe1;
}

// Said under the field while the last key typed was a character that the
// score file cannot hold; blank otherwise.
constexpr int refusal_row = 18;
void tell_refusal(bool refused) {
  window_xy(0, refusal_row, 8);
  window_puts(0,
              refused ? "That character cannot be kept in a name: the PC's "
                        "letters only.\n"
                      : "                                                  "
                        "             \n",
              12);
}

// Takes the cell that window_getchx has just echoed back off the field.
void unecho(int w) {
  window_slot& field = window_table[w];
  if (field.col > 0) --field.col;
  window_xy(w, field.row, field.col);
  screen_putchar(field.top + field.row + 1, field.left + field.col + 1, ' ',
                 attr_light_grey);
}

// The typed name with its line end, or "" when Enter came on an empty field.
// ESC ends the program.
std::string name_entry() {
  std::string name;
  bool refused = false;
  for (;;) {
    const uint16_t key = window_getchx(name_window);
    const unsigned char c = key & 0xFF;
    if (refused) tell_refusal(refused = false);
    if (key == key_unstorable) {
      // Nothing was echoed for it; it is told rather than dropped unseen.
      tell_refusal(refused = true);
      continue;
    }
    if (c == char_enter) return name.empty() ? name : name + '\n';
    if (c == char_escape) dos_exit(-99);
    if (c == char_backspace) {
      if (!name.empty()) name.pop_back();
    } else if ((c >= 32 && c <= 122) || pc_letter(c)) {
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
  window_open(message_window);
  window_xy(message_window, 12, 30);
  // Letters apart are spelt out by a screen reader: the word whole, at the
  // same place.
  std::string text = message;
  if (screen_reader_mode()) std::erase(text, ' ');
  window_puts(message_window, text, attr_light_red);
}

// The fresh score file of `name`, after the attempt of the old one is kept;
// then the program ends. An attempt that cannot be kept leaves the old
// score file as it is.
[[noreturn]] void write_fresh_scores(const std::string& name) {
  if (const std::string problem = start_fresh_attempt(name); !problem.empty()) {
    error_exit_line("ERROR : " + problem + "; the score file is kept\n");
  }
  dos_exit(-99);
}

// The name of a completed test or tutorial, with its line end, for a new
// attempt; empty when the score file holds none.
std::string completed_name() {
  std::string bytes, problem;
  score_fields fields;
  if (!read_plain_file_at(AT_FDCWD, score_file_name, plain_file_links::follow,
                          "score file", bytes, problem) ||
      !take_scores(dos_text(bytes), fields).name_line ||
      (fields.course_status != 4 && fields.course_status != 8)) {
    return {};
  }
  return fields.student_name;
}

}  // namespace

int main() {
  answers.fill(0);
  student_name.clear();
  cursor_shape(0, 0);
  check_display_mode();
  make_window(frame_window, " ZEL MATH - [Clear Score File] ", 0, 0, 24, 78, 1);
  make_window(message_window, "", 1, 1, 23, 77, 0);
  make_window(name_window, "", 21, 37, 23, 60, 0);
  const std::string finished = completed_name();

  for (;;) {
    clear_screen();
    cursor_xy(0, 0);
    window_open(frame_window);
    for (int i = 0; i < 10; ++i) {
      window_xy(frame_window, 5 + i, 8);
      window_puts(frame_window, explanation[i] ? explanation[i] : timer_line(),
                  attr_cyan);
    }
    if (!finished.empty()) {
      for (int i = 0; i < 3; ++i) {
        window_xy(frame_window, 16 + i, 8);
        window_puts(frame_window, attempt_lines[i], attr_cyan);
      }
    }
    window_xy(frame_window, 21, 0);
    window_puts(frame_window, choice_line, attr_light_grey);
    if (!finished.empty())
      window_puts(frame_window, attempt_choice, attr_light_grey);
    const int choice = clear_choice(finished.empty() ? 2 : 3);
    if (choice == 0) dos_exit(-99);
    if (choice == choice_new_attempt) {
      window_clear(frame_window);
      show_message("U P D A T I N G");
      write_fresh_scores(finished);
    }

    window_clear(frame_window);
    show_message("C L E A R I N G");
    window_close(message_window, 0);

    window_open(name_window);
    window_xy(frame_window, 21, 17);
    window_puts(frame_window, "Enter Student Name: ", attr_light_grey);
    const std::string name = name_entry();
    window_close(name_window, 0);
    if (name.empty()) continue;

    window_clear(frame_window);
    show_message("U P D A T I N G");
    write_fresh_scores(name);
  }
}
