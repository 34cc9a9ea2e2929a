// zel_sbm: the skill-builder menu. Lists the six topics, starts the drill of
// the chosen one and returns to the main menu on ESC.
#include <array>
#include <string>

#include "course_texts.h"
#include "help.h"
#include "menu_select.h"
#include "menu_start.h"
#include "pc.h"
#include "program_start.h"
#include "screen.h"

namespace {

// " [ ] A.  Pre-Algebra " and its line end, for topics 1 to 6.
std::string topic_line(int topic) {
  return std::string(" [ ] ") + static_cast<char>('A' + topic - 1) + ".  " +
         course.topics[topic] + " \n";
}
constexpr std::array<int, 6> topic_rows = {3, 5, 7, 9, 11, 13};

}  // namespace

int main() {
  help_buffer& help = menu_start();
  const menu_layout layout = {topic_rows, "abcdef",
                              "                           \n",
                              " <ESC> EXIT :  <F1>  HELP  \n"};
  for (;;) {
    clear_screen();
    cursor_xy(0, 0);
    make_window(frame_window, " ZEL MATH SKILL BUILDER MENU ", 0, 0, 24, 78, 1);
    window_open(frame_window);
    window_clear(frame_window);
    for (int i = 0; i < 6; ++i) {
      window_xy(frame_window, topic_rows[i], 22);
      window_puts(frame_window, topic_line(i + 1), attr_light_grey);
    }
    const int chosen = menu_select(20, &help, layout);
    window_close(frame_window, 1);
    if (chosen == -99) {
      clear_screen();
      dos_exec_replace("zel_ret.exe", {"zel_ret.exe", "execl", "two"});
      dos_exit(-99);
    }
    start_program("zel_sbx.exe", {"exec", "x", std::string(1, '0' + chosen)});
  }
}
