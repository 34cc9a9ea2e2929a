// The buffers a program holds for its whole run, allocated once at start-up.
#pragma once

#include "bank.h"
#include "help.h"

struct bank_store {
  bank_buffer lines;
};
struct help_store {
  help_buffer lines;
};

extern bank_store* bank;  // the loaded question bank, in the question programs
extern help_store* help;  // the program's help text

// Allocates the help buffer, and the bank buffer where the program has one;
// a failure ends the program with "can't allocate enough memory to run
// program".
void allocate_buffers(bool with_bank);
