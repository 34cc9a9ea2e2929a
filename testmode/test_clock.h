// The test clock: the time allowance turned into a deadline while a run of the
// test lasts, its display on the question screen, and the saving of the run.
#pragma once

#include <cstdint>
#include <string>

extern int64_t deadline;   // clock second at which the time runs out
extern int64_t last_poll;  // clock second read at the latest poll
extern int timer_shown;    // 1 drawn on the question screen, -1 hidden
extern int time_expired;   // 1 once the deadline has passed

// The walk begins: the time left runs from now. From here on a hang-up or a
// request to end saves the run as ESC does.
void clock_start();

// Bank loads are not charged to the student.
void clock_load_credit(uint32_t seconds);

// Reads the clock; ends the run when the time has expired, else updates
// time_left and, when shown, the display.
void clock_poll();

// Polls the clock until a key is waiting, sleeping between the seconds.
void clock_wait_for_key();

// F7: hides or shows the display.
void clock_switch();

// The screen-reader mode's F7: "TIME LEFT:" and the time left now in words
// ("42 minutes 10 seconds").
std::string time_in_words();

// F8: "TIME LEFT:" and the time left at the latest poll.
std::string time_left_text();

// Writes the score file (status 4 once question 60 has a code or the time has
// expired, else 1) and ends the program. The file is written once per run.
[[noreturn]] void leave_test();
