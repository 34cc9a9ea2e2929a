// The explanation question screen: the review filter that decides whether a
// question is shown at all, the question with its correct letter marked, the
// student's and the correct choice side by side, and the worked solution.
#pragma once

#include "bank.h"
#include "explain_windows.h"
#include "help.h"

// Which answers the review shows.
constexpr int review_all = 0;
constexpr int review_correct = 1;
constexpr int review_incorrect = 2;

// Values of search_direction.
constexpr int search_forward = -98;
constexpr int search_backward = -97;
constexpr int search_found_nothing = -101;

// Results of show_question. A question passed over by the filter returns the
// current search_direction.
constexpr int result_next = -98;           // space bar
constexpr int result_previous = -97;       // F3
constexpr int result_options = -99;        // ESC: back to the options
constexpr int result_no_incorrect = -101;  // INCORRECT review, all right
constexpr int result_no_correct = -102;    // CORRECT review, none right

// The review state, shared with the walk.
extern int review_mode;
// -98 forward, -97 backward, -101 a search found nothing, 0 once that has been
// told (and then forward).
extern int search_direction;
// Questions passed over since the last one shown, by whether their answer
// code is the correct answer.
extern int correct_seen;
extern int incorrect_seen;

// Applies the review filter to the record that starts at `start`; a matching
// question is shown and its keys run until one of them leaves it.
int show_question(const bank_buffer& lines, int start, help_buffer& help);
