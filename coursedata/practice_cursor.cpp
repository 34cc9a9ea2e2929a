/*
 * Walks the questions by keeping one bank in the shared buffer and looking up each record's first
 * line in `record_start`. A step past either edge of a bank loads its neighbour, which overwrites
 * the buffer.
 */
#include "practice_cursor.h"

#include "bank_check.h"
#include "run_buffers.h"

void practice_cursor::load_bank(int index) {
  read_practice_bank(bank->lines, index);
  if (check_bank_ != nullptr) check_bank_(bank->lines);
  bank_index_ = index;
  record_index_ = 0;
  start_line_ = 0;
}

bool practice_cursor::take_record(int k) {
  // A start line of 0 means no such record; testing before assigning keeps the cursor unchanged on
  // refusal.
  if (k < 0 || k >= records_per_bank || record_start[k] == 0) return false;
  record_index_ = k;
  start_line_ = record_start[k];
  return true;
}

bool practice_cursor::step_forward() {
  if (record_index_ + 1 < records_per_bank) {
    return take_record(record_index_ + 1);
  }
  if (bank_index_ + 1 > practice_bank_count) return false;
  load_bank(bank_index_ + 1);
  return take_record(0);
}

bool practice_cursor::step_back() {
  if (record_index_ - 1 >= 0) return take_record(record_index_ - 1);
  if (bank_index_ - 1 < 1) return false;
  load_bank(bank_index_ - 1);
  return take_record(records_per_bank - 1);
}
