// The walk of the question programs over the practice test: question by
// question through the records of the four banks, one bank at a time in the
// run's bank buffer (run_buffers.h). The cursor says where the walk stands and
// takes the steps; what a program does at either end of the test is the
// program's own.
#pragma once

#include "bank.h"

class practice_cursor {
 public:
  // `check_bank` runs on every bank as it comes into the buffer: the
  // program's own checks of its records (none: nullptr).
  explicit practice_cursor(void (*check_bank)(const bank_buffer&))
      : check_bank_(check_bank) {}

  int bank_index() const { return bank_index_; }
  int record_index() const { return record_index_; }
  // The first line of the record taken, in the bank buffer.
  int start_line() const { return start_line_; }

  // Bank `index` (1 to 4) into the buffer; its first record is not yet taken.
  void load_bank(int index);
  // Record `k` of the bank in the buffer. False, with the cursor where it
  // was, when the bank has no such record (only the last bank may be short).
  bool take_record(int k);
  // The next question, into the next bank at the end of one. False, with the
  // cursor where it was, past the last question.
  bool step_forward();
  // The question before, into the bank before at the start of one. False
  // before the first question.
  bool step_back();

 private:
  void (*check_bank_)(const bank_buffer&);
  int bank_index_ = 1;
  int record_index_ = 0;
  int start_line_ = 0;
};
