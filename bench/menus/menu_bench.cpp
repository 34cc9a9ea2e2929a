// Time from a menu key to the child's first complete screen, and from the
// child's end to the menu drawn again. Prints the medians of several runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "temp_dir.h"
#include "terminal_session.h"

namespace {

using clock_type = std::chrono::steady_clock;
constexpr milliseconds timeout{5000};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Waits until `text` shows and the screen is complete, and returns the
// moment of the last output before it settled.
bool wait_complete(terminal_session& t, const char* text,
                   clock_type::time_point& done) {
  if (!t.wait_for_text(text, timeout)) return false;
  done = clock_type::now();
  uint64_t seen = t.bytes_received();
  while (t.take_output(milliseconds(20))) {
    if (t.bytes_received() != seen) {
      seen = t.bytes_received();
      done = clock_type::now();
    }
  }
  return true;
}

}  // namespace

int main() {
  temp_dir folder;
  folder.write_file("menu1.hlp", "  2                          2\r\nhelp\r\n");
  folder.write_file("sm_zel.dat", "Bench\r\n3600\r\n3600\r\n0\r\n99\r\n" +
                                      std::string(60, '0'));
  session_options options;
  options.working_dir = folder.path();
  terminal_session t(program_path("zel_ret"), {}, options);
  clock_type::time_point done;
  if (!wait_complete(t, "No options in progress", done)) return 1;

  std::vector<double> to_child, to_menu;
  for (int run = 0; run < 15; ++run) {
    auto start = clock_type::now();
    t.send_text("e");
    // The child's screen is complete once its confirmation mark is drawn.
    if (!wait_complete(t, "No[X]", done)) return 1;
    to_child.push_back(
        std::chrono::duration<double, std::milli>(done - start).count());
    start = clock_type::now();
    t.send_text("n");
    if (!wait_complete(t, "<F1> HELP", done)) return 1;
    to_menu.push_back(
        std::chrono::duration<double, std::milli>(done - start).count());
  }
  std::printf("menu key to child's complete screen: median %.1f ms\n",
              median(to_child));
  std::printf("child's end to menu drawn again:     median %.1f ms\n",
              median(to_menu));
  return 0;
}
