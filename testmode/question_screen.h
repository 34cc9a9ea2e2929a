// The test's question screen: the question drawn inside window 0 and the
// answer entry on its answer row.
#pragma once

#include <array>
#include <string_view>

#include "bank.h"
#include "help.h"

// Columns of the six marks of the answer row: SKIP, then the five letters.
extern const std::array<int, 6> choice_col;

constexpr int result_previous = -97;  // F3: nothing stored
constexpr int result_leave = -99;     // ESC

// Shows the record that starts at `start` and runs its answer entry. Returns
// the answer code it stored (1 to 5, or 9 for a skip), result_previous or
// result_leave.
int show_question(const bank_buffer& lines, int start, help_buffer& help);

// The mark starts on the stored answer `code` (SKIP for none or a skip).
// Returns the confirmed position (0 SKIP, 1 to 5 the letters),
// result_previous or result_leave; the clock ends the run from inside when
// the time expires.
int answer_entry(int answer_row, help_buffer& help, int figure,
                 const char* key_set, int code);

// The screen-reader mode: `words` (the time left) told on the mark row of the
// question on the screen, after the mark's own words.
void tell_on_mark_row(std::string_view words);
