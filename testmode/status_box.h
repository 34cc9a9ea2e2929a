// The session status box (window 6): the run's messages and the counts of
// viewed, answered and skipped questions.
#pragma once

#include <string_view>

// Index 0 shows `text` with the counts (F8); 1 to 4 show their message. Waits
// for the Space bar; in the end-of-test box (3) ESC saves and ends the run.
void status_box(int index, std::string_view text);
