/*
 * Draws one question and runs the key loop that moves a mark over six places, SKIP and five
 * letters. show_question takes the letters and keys from the record's header, passes the stored
 * answer to answer_entry and stores the code that comes back. In screen-reader mode the mark is
 * told in words instead of drawn as an X. The row and place told last are kept, so that the clock
 * can add the time left to them while answer_entry waits.
 */
#include "question_screen.h"

#include <string>

#include "figures.h"
#include "pc.h"
#include "question_header.h"
#include "scores.h"
#include "screen.h"
#include "status_box.h"
#include "test_clock.h"

// Steps of 7 from column 2: the blanks inside the brackets of mark_row and, from the second on,
// the letters of answer_row. mark_in_words reads the letters back through these columns, so the
// three must change together.
const std::array<int, 6> choice_col = {2, 9, 16, 23, 30, 37};

namespace {

constexpr int choice_count = 6;
constexpr int question_answer_row = 20;
constexpr int row_attr = attr_light_grey;
constexpr int mark_attr = attr_cyan;

struct letter_texts {
  const char* answer_row;
  const char* key_set;  // positions 0 (SKIP, "s") to 5
};

const letter_texts f_to_k = {" SKIP    F      G      H      J      K",
                             "sfghjk"};
const letter_texts a_to_e = {" SKIP    A      B      C      D      E",
                             "sabcde"};

constexpr const char* mark_row = " [ ]    [ ]    [ ]    [ ]    [ ]    [ ]  \n";
constexpr const char* key_legend =
    " <ESC> EXIT :  <F1> HELP :  <F3> PREVIOUS :  <F7> TIMER :  <F8> STATUS\n";

void put_mark(int row, int position, const char* mark, int attr) {
  window_xy(frame_window, row, choice_col[position]);
  window_puts(frame_window, mark, attr);
}

// The mark in words, as the screen-reader mode shows it.
int marked_row = 0;
std::string marked_place;

void mark_in_words(int row, const char* answer_row, int position,
                   std::string_view more = {}) {
  marked_row = row;
  // SKIP needs its own case, because column 2 of the row holds only its "K". Position 2 of the F
  // to K row reads column 16, "G".
  marked_place = position == 0
                     ? std::string("SKIP")
                     : std::string(1, answer_row[choice_col[position]]);
  marked_line(row, marked_place, more);
}

}  // namespace

int answer_entry(int answer_row, help_buffer& help, int figure,
                 const char* key_set, int code) {
  const int mark = answer_row + 1;
  const bool in_words = screen_reader_mode();
  // A skip starts on SKIP like an unanswered question; so does a code that
  // no answer can have.
  int p = code >= 1 && code <= 5 ? code : 0;
  // Both key sets start with "s", so the second key is the first that tells them apart.
  const char* places = key_set[1] == 'f' ? f_to_k.answer_row : a_to_e.answer_row;
  if (in_words) {
    mark_in_words(mark, places, p);
  } else {
    put_mark(mark, p, "X", mark_attr);
  }
  for (;;) {
    // The clock is polled in here, so the program can end inside this call when the time runs out.
    clock_wait_for_key();
    const uint16_t key = window_getche(frame_window);
    // The mark is lifted before the key is known. Keys that do not return must reach the redraw at
    // the end of the loop, even when the position stays the same.
    if (!in_words) put_mark(mark, p, " ", row_attr);
    const char c = static_cast<char>(key & 0xFF);
    if (c != 0) {
      // The index counts from 1, with 0 for a key outside the set: "g" in "sfghjk" is 3 and
      // returns position 2. A letter confirms at once, without Enter.
      if (const int at = char_index(key_set, fold_letter(c)); at != 0) {
        return at - 1;
      }
      if (c == char_enter) return p;
      if (c == char_escape) return result_leave;
      if (c == ' ') ++p;
    } else {
      // A low byte of 0 marks a key without a character, so the whole code is compared here.
      switch (key) {
        case key_f1:
          help_page(help, 1);
          break;
        case key_f3:
          return result_previous;
        case key_f7:
          if (in_words) {
            mark_in_words(mark, places, p, time_in_words());
            // The place was just told together with the time; going on to the end of the loop
            // would tell it a second time.
            continue;
          }
          clock_switch();
          break;
        case key_f8:
          status_box(status_counts,
                     in_words ? time_in_words() : time_left_text());
          break;
        case key_f9:
          // The test's F9 shows the figures that have a graph prompt.
          if (figure_prompted(figure)) {
            show_graph(figure);
          }
          break;
        case key_left:
          --p;
          break;
        case key_right:
          ++p;
          break;
        default:
          break;
      }
    }
    // The places form a ring: right from 5 gives 6 and becomes 0, left from 0 gives -1 and becomes
    // 5.
    if (p == choice_count) p = 0;
    if (p < 0) p = choice_count - 1;
    if (in_words) {
      mark_in_words(mark, places, p);
    } else {
      put_mark(mark, p, "X", mark_attr);
    }
  }
}

void tell_on_mark_row(std::string_view words) {
  marked_line(marked_row, marked_place, words);
}

int show_question(const bank_buffer& lines, int start, help_buffer& help) {
  const record_header header = read_header(lines, start);
  const int q = header.question_number;
  const letter_texts& letters = header.letter_set == 1 ? f_to_k : a_to_e;
  window_xy(frame_window, question_answer_row, 0);
  window_puts(frame_window, letters.answer_row, row_attr);
  window_xy(frame_window, question_answer_row + 1, 0);
  window_puts(frame_window, screen_reader_mode() ? "\n" : mark_row, row_attr);
  window_puts(frame_window, key_legend, row_attr);

  question_header(q, header.topic_number, student_name);
  const int rows = open_question_window(lines, start, header.question_lines);
  graph_prompt(rows, header.figure_number);
  figure_question_number = q;

  int r = answer_entry(question_answer_row, help, header.figure_number,
                       letters.key_set, answers[q - 1]);
  // In answers 0 means not yet answered, so a confirmed SKIP gets its own code. The negative
  // results for F3 and ESC fail the next test and leave the earlier answer as it was.
  if (r == 0) r = answer_skipped;
  if (r > 0) answers[q - 1] = r;
  close_question_window();
  return r;
}
