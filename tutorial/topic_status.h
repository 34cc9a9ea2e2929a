// The status box (window 6) of the tutorial and the drills: questions seen
// and answered correctly by topic in this run, a message, and the key that
// closes it. The tutorial lists every topic; a drill only its own.
#pragma once

#include "tutor_screen.h"

// This run's counts; never saved.
extern topic_tally topic_seen;
extern topic_tally topic_correct;

// The message rows of the box: 0 none (F8 during a question), 1 every
// question already has an answer, 2 the end of the walk.
constexpr int box_during_question = 0;
constexpr int box_test_completed = 1;
constexpr int box_last_question = 2;

// Where the parts of the box stand inside window 6.
struct status_layout {
  int heading_row;  // the topic lines follow on the rows below it
  int first_topic;  // the topics listed, 1 to 6
  int last_topic;
  int message_row;
  int prompt_row;
};

// Shows the box and waits for its key: ESC at the end of the walk (mode 2),
// the Space bar otherwise. The screen under it comes back.
void show_topic_status(const status_layout& layout, int mode);
