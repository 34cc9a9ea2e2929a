// The drill's status box (window 6): the questions of the drilled topic seen
// and answered correctly in this run, and a message.
#pragma once

#include "tutor_screen.h"

// This run's counts by topic number; never saved.
extern topic_tally topic_seen;
extern topic_tally topic_correct;

// The topic whose row the box shows; set at start-up.
extern int drill_topic;

constexpr int box_during_question = 0;  // F8: closed with the Space bar
constexpr int box_last_question = 2;    // the end of the drill: closed with ESC

// Shows the box and waits for its key; the screen under it comes back.
void session_status(int mode);
