/*
 * Loads a practice bank and checks its fifteen places in order, ending the program at the first
 * misfit.
 */
#include "bank_check.h"

#include "screen.h"

void read_practice_bank(bank_buffer& lines, int bank_index) {
  read_file(lines, bank_name[bank_index]);
  for (int k = 0; k < records_per_bank; ++k) {
    const int start = record_start[k];
    // Only the last bank may end early.
    if (start == 0) {
      if (bank_index < practice_bank_count) error_exit(error_io, "READ_FILE");
      continue;
    }
    const int number = read_header(lines, start).question_number;
    // Bank 2 with k = 0 must hold question 16.
    if (number != records_per_bank * (bank_index - 1) + k + 1) {
      error_exit(error_io, "READ_FILE");
    }
  }
}
