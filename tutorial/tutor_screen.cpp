// The question screen of the tutorial and the drill: window 1 holds the
// question, window 3 the hint, window 2 the solution; the answer area is the
// bottom three rows of window 0.
#include "tutor_screen.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "bank_text.h"
#include "figures.h"
#include "pc.h"
#include "question_header.h"
#include "scores.h"
#include "screen.h"
#include "tutor_windows.h"

tutor_options tutor_setup;

namespace {

constexpr int answer_area_row = 20;  // letters; brackets and footer below
constexpr int marker_row = answer_area_row + 1;
constexpr int row_attr = attr_light_grey;
constexpr int marker_attr = attr_cyan;
constexpr int hint_attr = attr_light_magenta;
constexpr int right_attr = attr_light_green;
constexpr int wrong_attr = attr_light_red;
constexpr int correct_letter_attr = attr_black_on_grey;
constexpr int choose_hint = 99;        // choose_answer's result for F2
constexpr int low_window_bottom = 20;  // hint and solution, not raised

const std::array<int, 5> choice_col = {2, 9, 16, 23, 30};
constexpr int choice_count = 5;

// Indexed by choice number + letter_offset; the blank after each letter
// goes into the solution title and the reverse-video mark.
const std::array<const char*, 11> choice_letter = {
    " ", "A ", "B ", "C ", "D ", "E ", "F ", "G ", "H ", "J ", "K "};

struct letter_texts {
  int offset;
  const char* keys;
  const char* letters_line;
};
const letter_texts a_to_e = {0, "abcde", "  A      B      C      D      E"};
const letter_texts f_to_k = {5, "fghjk", "  F      G      H      J      K"};

const std::string blank_row(63, ' ');
constexpr const char* bracket_line =
    " [ ]    [ ]    [ ]    [ ]    [ ]                           \n";
constexpr const char* question_footer =
    " <ESC> EXIT :  <F1> HELP :  <F2> HINT :  <F8> STATUS       \n";
constexpr const char* continue_line =
    " <SPACE BAR> CONTINUE                                      \n";
constexpr const char* answer_footer =
    " <ESC> EXIT :  <F1> HELP :  <F5> SOLUTION :  <F8> STATUS\n";

// The question on the screen.
const bank_buffer* shown_lines = nullptr;
int shown_start = 0;
record_header shown;
help_buffer* shown_help = nullptr;
int letter_offset = 0;
int shown_choice = 0;
bool hint_shown = false;
bool solution_shown = false;
// Window 2 keeps only a pointer to its title; this one outlives it.
std::array<char, 41> solution_title{};  // 32 characters, 40 with the verdict

// The rows a block of `count` lines from `first` fills in a window `width`
// cells wide below window 0's bottom line `bottom`: the hint and the solution
// may grow up to the header's rule.
text_block low_window_text(int first, int count, int width, int bottom) {
  return bank_text(*shown_lines, first, count, width, bottom - 4);
}

void put_marker(int k, const char* text, int attr) {
  window_xy(frame_window, marker_row, choice_col[k]);
  window_puts(frame_window, text, attr);
}

const letter_texts* shown_letters = nullptr;

// The marker moves to choice k: an X between brackets, or in the
// screen-reader mode the letter in words.
void mark_choice(int k) {
  if (screen_reader_mode()) {
    marked_line(marker_row,
                std::string(1, shown_letters->letters_line[choice_col[k]]));
  } else {
    put_marker(k, "X", marker_attr);
  }
}

void unmark_choice(int k) {
  if (!screen_reader_mode()) put_marker(k, " ", row_attr);
}

void clear_answer_area() {
  for (int row = answer_area_row; row <= answer_area_row + 2; ++row) {
    window_xy(frame_window, row, 0);
    window_puts(frame_window, blank_row, row_attr);
  }
}

void count_topic(topic_tally* tally) {
  const int topic = shown.topic_number;
  if (tally != nullptr && topic >= 1 && topic <= 6) ++(*tally)[topic];
}

bool figure_shown_after_answer(int figure) {
  return figure_known(figure) &&
         figure <= tutor_setup.last_figure_after_answer;
}

void answer_row(const letter_texts& letters) {
  clear_answer_area();
  window_xy(frame_window, answer_area_row, 0);
  window_puts(frame_window, letters.letters_line, row_attr);
  window_xy(frame_window, answer_area_row + 1, 0);
  window_puts(frame_window, screen_reader_mode() ? "\n" : bracket_line,
              row_attr);
  window_puts(frame_window, question_footer, row_attr);
}

// Returns the choice index 0 to 4, choose_hint for F2, or result_leave.
int choose_answer(int figure, const char* keys) {
  int k = 0;
  mark_choice(k);
  for (;;) {
    const uint16_t key = window_getche(frame_window);
    unmark_choice(k);
    const char c = static_cast<char>(key & 0xFF);
    if (c != 0) {
      if (const int p = char_index(keys, fold_letter(c)); p != 0) return p - 1;
      if (c == char_enter) return k;
      if (c == char_escape) return result_leave;
      if (c == ' ') ++k;
    } else {
      switch (key) {
        case key_f1:
          help_page(*shown_help, 1);
          break;
        case key_f2:
          return choose_hint;
        case key_f8:
          tutor_setup.status_box(0);
          break;
        case key_f9:
          if (figure_prompted(figure)) {
            show_graph(figure);
          }
          break;
        case key_left:
          --k;
          break;
        case key_right:
          ++k;
          break;
        default:
          break;
      }
    }
    if (k == choice_count) k = 0;
    if (k < 0) k = choice_count - 1;
    mark_choice(k);
  }
}

void toggle_hint() {
  if (hint_shown) {
    window_close(hint_window, 1);
    hint_shown = false;
    return;
  }
  const int bottom = low_window_bottom - tutor_setup.windows_raised;
  const text_block hint = low_window_text(
      shown_start + shown.question_lines + shown.solution_lines + 1,
      shown.hint_lines, 75, bottom);
  make_window(hint_window, " HINT ", bottom - 1 - hint.rows, 1, bottom, 77,
              1);
  window_open(hint_window);
  window_clear(hint_window);
  window_xy(hint_window, 0, 0);
  write_bank_text(hint_window, *shown_lines, hint, hint_attr);
  hint_shown = true;
}

void mark_correct(int answer) {
  // The screen-reader mode names the correct choice in the solution's title;
  // the letter's place may have moved where symbols went into words.
  if (screen_reader_mode()) return;
  window_xy(question_window, shown.mark_row, shown.mark_col);
  window_puts(question_window, choice_letter[answer + letter_offset],
              correct_letter_attr);
}

void show_solution(int choice, int answer, int solution_lines) {
  // The screen-reader mode says in the title what the colour says.
  const char* verdict = !screen_reader_mode() ? ""
                        : choice == answer    ? ": RIGHT "
                                              : ": WRONG ";
  std::snprintf(solution_title.data(), solution_title.size(),
                " MY CHOICE %s: CORRECT CHOICE %s%s",
                choice_letter[choice + letter_offset],
                choice_letter[answer + letter_offset], verdict);
  const int attr = choice == answer ? right_attr : wrong_attr;
  const int bottom = low_window_bottom - tutor_setup.windows_raised;
  const text_block solution = low_window_text(
      shown_start + shown.question_lines + 1, solution_lines, 73, bottom);
  make_window(solution_window, solution_title.data(),
              bottom - 1 - solution.rows, 2, bottom, 76, 1);
  window_open(solution_window);
  window_clear(solution_window);
  window_xy(solution_window, 0, 0);
  write_bank_text(solution_window, *shown_lines, solution, attr);
  solution_shown = true;
}

// Returns ' ' for the Space bar or result_leave.
int after_answer(int figure) {
  clear_answer_area();
  window_xy(frame_window, answer_area_row + 1, 0);
  window_puts(frame_window, continue_line, row_attr);
  window_xy(frame_window, answer_area_row + 2, 0);
  window_puts(frame_window, answer_footer, row_attr);
  for (;;) {
    const uint16_t key = window_getche(frame_window);
    const char c = static_cast<char>(key & 0xFF);
    if (c == char_escape) return result_leave;
    if (c == ' ') return ' ';
    if (c != 0) continue;
    switch (key) {
      case key_f1:
        help_page(*shown_help, 1);
        break;
      case key_f5:
        if (solution_shown) {
          window_close(solution_window, 1);
          solution_shown = false;
        } else {
          show_solution(shown_choice, shown.correct_answer,
                        shown.solution_lines);
        }
        break;
      case key_f8:
        tutor_setup.status_box(0);
        break;
      case key_f9:
        if (figure_shown_after_answer(figure)) {
          show_graph(figure);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace

int tutor_question(const bank_buffer& lines, int start, help_buffer& help) {
  shown_lines = &lines;
  shown_start = start;
  shown_help = &help;
  shown = read_header(lines, start);
  const letter_texts& letters = shown.letter_set == 1 ? f_to_k : a_to_e;
  letter_offset = letters.offset;
  shown_letters = &letters;
  answer_row(letters);

  const int q = shown.question_number;
  question_header(q, shown.topic_number,
                  tutor_setup.student_shown
                      ? std::optional<std::string_view>(student_name)
                      : std::nullopt);
  count_topic(tutor_setup.seen);
  const int rows = open_question_window(lines, start, shown.question_lines);
  graph_prompt(rows, shown.figure_number);
  figure_question_number = q;
  hint_shown = false;
  solution_shown = false;

  int k = 0;
  while ((k = choose_answer(shown.figure_number, letters.keys)) ==
         choose_hint) {
    toggle_hint();
  }
  if (k == result_leave) return result_leave;
  shown_choice = k + 1;
  if (tutor_setup.choice_stored && q >= 1 && q <= question_count) {
    answers[q - 1] = shown_choice;
  }
  if (hint_shown) {
    window_close(hint_window, 1);
    hint_shown = false;
  }
  const int answer = shown.correct_answer;
  if (shown_choice == answer) count_topic(tutor_setup.correct);
  if (tutor_setup.answered) tutor_setup.answered(shown_choice == answer);
  mark_correct(answer);
  show_solution(shown_choice, answer, shown.solution_lines);
  if (after_answer(shown.figure_number) == result_leave) return result_leave;
  if (solution_shown) {
    window_close(solution_window, 1);
    solution_shown = false;
  }
  close_question_window();
  return shown_choice;
}

void check_tutor_records(const bank_buffer& lines) {
  // The window's top frame line must stay on the screen.
  const int most_lines = low_window_bottom - tutor_setup.windows_raised - 1;
  for (int k = 0; k < records_per_bank; ++k) {
    if (record_start[k] == 0) continue;
    const record_header h = read_header(lines, record_start[k]);
    const bool fits = h.correct_answer >= 1 && h.correct_answer <= 5 &&
                      h.hint_lines >= 1 && h.hint_lines <= most_lines &&
                      h.solution_lines >= 1 && h.solution_lines <= most_lines;
    if (!fits) error_exit(error_io, "READ_FILE");
  }
}
