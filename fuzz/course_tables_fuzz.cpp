// The readers of the course's own tables: the first byte picks the file the
// rest is, the course's texts (even) or a figure table (odd). Whatever the
// bytes, the reader takes the file or refuses it through the fatal exit;
// a table it takes is shown as the programs show it.
#include "course_texts.h"
#include "figure_table.h"
#include "figures.h"
#include "fuzz_support.h"
#include "question_header.h"
#include "screen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  read_no_keys();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  take_back_fatal_exits();
  enter_scratch_folder();
  const std::string_view bytes = bytes_of(data + 1, size - 1);
  reset_screen();
  if (data[0] % 2 == 0) {
    write_bytes(course_texts_file, bytes);
    if (!survives(read_course_texts)) return 0;
    for (int t = 0; t <= topic_count_of_course + 1; ++t) {
      question_header(1, t, "Student\n");
      if (topic_label(t, 23).size() > 23 || topic_group_label(t, 43).size() > 43) {
        finding("a topic label runs past its field");
      }
    }
    return 0;
  }
  write_bytes(practice_figure_table, bytes);
  if (!survives([] { take_figures(practice_figure_table, figure_table_max, false); })) {
    return 0;
  }
  for (int f = 0; f <= figure_table_max + 1; ++f) {
    graph_prompt(3, f);
    figure_overlay(f);
  }
  return 0;
}
