// The score report's second page: the student's earlier attempts, one row
// each, and a picture of how their totals went, drawn in the text screen.
// The report offers it (F2) only to a student whose history holds attempts,
// so that everyone else sees the designed screen alone.
#pragma once

#include <string>
#include <vector>

#include "attempt_history.h"

// The key line of the report screen with the page offered.
extern const char* const report_keys_with_attempts;

// Draws the page in window 0 (cleared first) and waits: F2 returns to the
// report, ESC ends the program.
void show_attempts_page(const std::vector<kept_attempt>& attempts,
                        const std::string& history_problem);
