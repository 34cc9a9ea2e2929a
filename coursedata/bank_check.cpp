#include "bank_check.h"

#include "screen.h"

namespace {

constexpr int records_per_bank = 15;
constexpr int last_bank = 4;

}  // namespace

void read_practice_bank(bank_buffer& lines, int bank_index) {
  read_file(lines, bank_name[bank_index]);
  for (int k = 0; k < records_per_bank; ++k) {
    const int start = record_start[k];
    // Only the last bank may end early.
    if (start == 0) {
      if (bank_index < last_bank) error_exit(8, "READ_FILE");
      continue;
    }
    const int number = read_header(lines, start).question_number;
    if (number != records_per_bank * (bank_index - 1) + k + 1) {
      error_exit(8, "READ_FILE");
    }
  }
}
