// A question program reduced to its figure screens, for the tests that run
// it in a pseudo-terminal:
//   figure_screen_driver probe            the probe and the graph prompt
//   figure_screen_driver figure FILE N    figure N from picture FILE
//   figure_screen_driver logo             the logo of zel_menu
//   figure_screen_driver course TABLE N   figure N of a built course's
//                                         table, at once (the contact sheets)
// Each waits for a key before it starts, so that the test can read the text
// screen first, and reports on the text screen what it found afterwards.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "figures.h"
#include "pc.h"
#include "screen.h"

namespace {

const std::vector<overlay_text> figure_1 = {
    {5, 9, "1"},
    {7, 33, "11"},
    // 41 characters: the last runs on to column 0 of row 11.
    {10, 0, "What is the probability that both spinneZ"},
    // The same length again, but the next line overwrites its last one.
    {12, 0, "abcdefghijklmnopqrstuvwxyzabcdefghijklmnQ"},
    {13, 0, "k"},
    {15, 5, "90\xf8 \xe3r\xfd"},
};
const std::vector<overlay_text> figure_3 = {
    {18, 1, "last line"},
};
// Labels one blank apart under the ticks of a number line, labels laid out
// in a row in one text, a question line, and an exponent over the gap left
// for it in the line below.
const std::vector<overlay_text> figure_4 = {
    {11, 5, "-4"},
    {11, 8, "-3"},
    {11, 11, "-2"},
    {11, 14, "-1"},
    {11, 18, "0"},
    {11, 21, "1"},
    {4, 5, "y      y      y"},
    {19, 1, "Which graph could be that of"},
    {20, 1, "     2"},
    {21, 1, "y = x  - 2x ?"},
};
// Figures 1 to 19 have a graph prompt, as in the bundled course; the
// pictures are the files the test names.
figure_list driver_figures() {
  figure_list list(23);
  for (int f = 1; f < 23; ++f) list[f].graph_prompt = f <= 19;
  list[1].texts = figure_1;
  list[3].texts = figure_3;
  list[4].texts = figure_4;
  return list;
}

void report(int row, const std::string& text) {
  window_xy(0, row, 2);
  window_puts(0, text, attr_normal);
}

// A text screen to restore: characters and attributes of every kind.
void draw_question_screen() {
  report(1, "QUESTION SCREEN");
  window_xy(0, 3, 4);
  window_puts(0, "{reverse} @emphasis@ plain", 3);
  for (int row = 5; row < 20; ++row) {
    for (int col = 1; col < 78; ++col) {
      screen_putchar(row, col, static_cast<uint8_t>(32 + (row * 7 + col) % 95),
                     static_cast<uint8_t>((row + col) % 15 + 1));
    }
  }
}

void wait_for_go() {
  window_getche(0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return 2;
  cursor_shape(0, 0);
  graphics_probe();
  check_display_mode();
  clear_screen();
  make_window(0, nullptr, 0, 0, 24, 78, 1);
  make_window(8, nullptr, 0, 0, 24, 78, 0);
  window_open(0);
  figures = {driver_figures(), false};
  figure_question_number = 7;

  if (args[0] == "probe") {
    report(1, "UNAVAILABLE " + std::to_string(graphics_unavailable()) + " MODE " +
                  std::to_string(bios_get_video_mode()));
    graph_prompt(3, 7);
    wait_for_go();
  } else if (args[0] == "figure" && args.size() == 3) {
    draw_question_screen();
    wait_for_go();
    std::vector<uint8_t> before(screen_memory, screen_memory + text_bytes);
    load_graph(args[1].c_str(), std::atoi(args[2].c_str()));
    const bool same =
        std::memcmp(before.data(), screen_memory, text_bytes) == 0;
    report(21, std::string(same ? "SAME" : "CHANGED") + " MODE " +
                   std::to_string(bios_get_video_mode()));
    wait_for_go();
  } else if (args[0] == "course" && args.size() == 3) {
    // Run in the course's folder, which holds the pictures and marks.
    take_figures(args[1].c_str(), 23, false);
    figure_question_number = std::atoi(args[2].c_str());
    show_graph(figure_question_number);
  } else if (args[0] == "logo") {
    report(1, "BEFORE LOGO");
    wait_for_go();
    display();
    report(2, "AFTER LOGO MODE " + std::to_string(bios_get_video_mode()));
    const uint16_t key = window_getche(0);
    report(3, "KEY " + std::string(1, static_cast<char>(key & 0xFF)));
    wait_for_go();
  } else {
    return 2;
  }
  dos_exit(-99);
}
