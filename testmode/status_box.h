// The session status box (window 6): the run's messages and the counts of
// viewed, answered and skipped questions.
#pragma once

#include <string_view>

// What the box shows: `text` with the counts (F8), or one of the run's
// messages. The numbers are the design's indexes of the messages.
enum status_box_message : int {
  status_counts = 0,          // the counts under `text` (F8)
  status_test_completed = 1,  // "TEST COMPLETED", Space goes on
  status_first_question = 2,  // "FIRST QUESTION": no question before it
  status_review_test = 3,     // "TEST COMPLETED": Space reviews, ESC ends
  status_time_expired = 4,    // "TIME EXPIRED"
};

// Waits for the Space bar; in the end-of-test box (status_review_test) ESC
// saves and ends the run.
void status_box(status_box_message index, std::string_view text);
