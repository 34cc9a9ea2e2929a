// The practice-test banks as the question programs walk them: a bank is
// taken only when every question stands at its own place.
#pragma once

#include "bank.h"

// Loads bank `bank_index` (1 to 4) with read_file and refuses it with "I/O
// error", tag "READ_FILE", when one of banks 1 to 3 lacks a record or a
// record's question number is not the one of its place: the walk goes by
// place, but an answer is stored under the header's number.
void read_practice_bank(bank_buffer& lines, int bank_index);
