// The tutorial's status box (window 6): per topic, the questions shown and
// those answered correctly in this run, and a message.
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

// Shows the box and waits for its key: ESC at the end of the walk, the Space
// bar otherwise. The screen under it comes back.
void session_status(int mode);
