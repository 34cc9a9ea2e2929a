// The tutorial question screen: one question record with a hint on request,
// the student's choice, the correct letter marked in the question text and
// the worked solution. The skill-builder drill shows its questions on the
// same screen; tutor_options holds the points where the two differ.
#pragma once

#include <array>
#include <cstdint>

#include "bank.h"
#include "help.h"

// Counts by topic number 1 to 6; index 0 is not used.
using topic_tally = std::array<int16_t, 7>;

struct tutor_options {
  // Rows by which the hint and solution windows stand higher than in the
  // tutorial, where their bottom frame line is on screen row 20, just above
  // the letters row.
  int windows_raised = 0;
  bool student_shown = true;  // the "STUDENT:" row with the student's name
  bool choice_stored = true;  // the choice goes into its answer code at once
  // F9 after the answer shows figures 1 to this one (while the question is
  // open, only the announced figures 1 to 19).
  int last_figure_after_answer = 22;
  void (*status_box)(int mode) = nullptr;  // F8, in mode 0
  topic_tally* seen = nullptr;             // counted when a question is drawn
  topic_tally* correct = nullptr;          // counted on a correct choice
  // Told of every choice as it is made, right or wrong, before the solution.
  void (*answered)(bool right) = nullptr;
};

// Set by the program at start-up, before the first question.
extern tutor_options tutor_setup;

constexpr int result_leave = -99;  // ESC, before or after the answer

// Shows the record that starts at line `start` and returns result_leave on
// ESC (the windows stay on the screen) or the chosen choice 1 to 5, which
// has already been stored and counted.
int tutor_question(const bank_buffer& lines, int start, help_buffer& help);

// Refuses a loaded bank, with "I/O error" and the tag "READ_FILE", that holds
// a record this screen cannot show to its end: a correct answer outside 1 to
// 5, or no hint or solution line, or more than fit above the answer row.
// Refused at loading, such a record cannot end a run halfway with its
// choices lost.
void check_tutor_records(const bank_buffer& lines);
