// The bank loader on any file: read_file and the practice-bank check, then
// every record the loader let through, its header and its lines, as the
// question screens take them.
#include <cstring>
#include <memory>

#include "bank.h"
#include "bank_check.h"
#include "fuzz_support.h"
#include "question_header.h"
#include "screen.h"

namespace {

// Each record's header and the lines it counts; the question window drawn
// from them as the question programs draw it.
void take_records(const bank_buffer& lines) {
  for (int k = 0; k < records_per_bank; ++k) {
    const int start = record_start[k];
    if (start == 0) continue;
    const record_header h = read_header(lines, start);
    const int64_t counted =
        int64_t{h.question_lines} + h.solution_lines + h.hint_lines;
    for (int64_t at = start + 1; at <= start + counted; ++at) {
      if (std::strlen(lines[at]) >= bank_line_size) {
        finding("a stored line runs past its line of the buffer");
      }
    }
    reset_screen();
    survives([&] {
      question_header(h.question_number, h.topic_number, "Student\n");
      open_question_window(lines, start, h.question_lines);
      close_question_window();
    });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto store = std::make_unique<bank_store>();
  bank_buffer& lines = store->lines;
  take_back_fatal_exits();
  enter_scratch_folder();
  // Bank 4, the one that may hold fewer than 15 records.
  write_bytes(bank_name[practice_bank_count], bytes_of(data, size));
  if (survives([&] { read_practice_bank(lines, practice_bank_count); })) {
    take_records(lines);
  }
  return 0;
}
