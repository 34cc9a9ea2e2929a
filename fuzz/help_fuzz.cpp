// Help files: any file loaded with help_file, then every page of its table
// shown in the help window as each kind of program shows it, the Space bar
// (and F9 in the report's help) typed for each.

#include <memory>

#include "fuzz_support.h"
#include "help.h"
#include "screen.h"
#include "terminal.h"

namespace {

constexpr int pages_in_the_table = 9;
constexpr const char* f9_key = "\x1b[20~";

void type(const char* keys) {
  terminal_keys().feed(keys);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  read_no_keys();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto store = std::make_unique<help_store>();
  help_buffer& buffer = store->lines;
  take_back_fatal_exits();
  enter_scratch_folder();
  write_bytes("zel_tst.hlp", bytes_of(data, size));
  if (!survives([&] { help_file(buffer, "zel_tst.hlp"); })) return 0;

  // The question programs' window, every page of the table.
  reset_screen();
  make_window(help_window, "", 1, 4, 23, 77, 1);
  for (int page = 0; page < pages_in_the_table; ++page) {
    type(" ");
    help_page(buffer, page);
  }
  // The report's: page 0, F9 for page 1 and back, then Space to leave.
  reset_screen();
  make_window(help_window, "", 1, 1, 23, 77, 1);
  type(f9_key);
  type("  ");
  report_help(buffer);
  // The menus', which describe the window themselves.
  reset_screen();
  type(" ");
  menu_help(buffer);
  if (terminal_keys().has_key()) finding("a help screen left keys unread");
  return 0;
}
