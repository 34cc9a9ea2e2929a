// Figure pictures and the logo. The first byte picks what the rest is: an
// even byte a picture shown by load_graph as figure byte / 2 (with the
// bundled course's practice-test overlays), an odd one the logo.

#include <cstdio>
#include <memory>

#include "figure_rules.h"
#include "figures.h"
#include "fuzz_support.h"
#include "pc.h"
#include "problems.h"
#include "screen.h"
#include "terminal.h"

namespace {

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  read_no_keys();
  take_back_fatal_exits();
  const std::string table =
      std::string(ZEL_COURSE_DIR) + "/" + practice_figure_table;
  if (!survives([&] { take_figures(table.c_str(), figure_table_max, false); })) {
    finding("no figure table in " ZEL_COURSE_DIR);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  take_back_fatal_exits();
  enter_scratch_folder();
  const uint8_t choice = data[0];
  const std::string_view bytes = bytes_of(data + 1, size - 1);
  if (choice % 2 == 1) {
    write_bytes("zellogo.pic", bytes);
    std::unique_ptr<std::FILE, file_closer> file(
        std::fopen("zellogo.pic", "rb"));
    load_logo(file.get(), graphics_memory());
    return 0;
  }
  write_bytes("zelm01.g1", bytes);
  reset_screen();
  figure_question_number = choice;
  make_window(figure_save_window, "", 0, 0, 24, 78, 0);
  terminal_keys().feed(" ");
  load_graph("zelm01.g1", choice / 2);
  // The checker's reading of the same bytes.
  problem_list problems;
  check_picture_bytes(
      "zelm01.g1", std::vector<uint8_t>(bytes.begin(), bytes.end()), problems);
  return 0;
}
