// The page of earlier attempts.
#include "attempts_page.h"

#include <algorithm>
#include <cstdio>

#include "attempt_rows.h"
#include "pc.h"
#include "screen.h"

const char* const report_keys_with_attempts =
    "<ESC> EXIT :  <F9> PRINT  :  <F2> EARLIER ATTEMPTS  ";

namespace {

constexpr int attr_label = 7;
constexpr int attr_value = 3;
constexpr int attr_bar = 10;
constexpr int attr_problem = 12;

constexpr int first_row = 3;    // of the attempts' rows
// The rows fill screen rows 3 to 10, clear of the chart's title on row 12.
constexpr int rows_shown = 8;   // the latest attempts
constexpr int chart_top = 13;   // the picture's rows, 60 at the top
// The chart takes rows 13 to 19 and its attempt numbers row 20, just above the problem line on 21
// and the keys on 22.
constexpr int chart_rows = 7;   // two levels a row: 14 levels for 60
constexpr int chart_left = 6;   // first bar's column
constexpr int bar_step = 4;     // three columns of bar and one of space
// The last bar starts at column 6 + 16 * 4 = 70 and ends at 72.
constexpr int bars_shown = 17;  // the latest attempts

constexpr unsigned char full_block = 219;
constexpr unsigned char lower_half_block = 220;

void put_at(int row, int col, const std::string& text, int attr) {
  window_xy(frame_window, row, col);
  window_puts_plain(frame_window, text, attr);
}

// The totals as bars from the bottom row up, each half a row for
// 60 / 14 correct answers.
void draw_trend(const std::vector<const kept_attempt*>& shown, int first) {
  put_at(chart_top, 0, "  60 ", attr_label);
  put_at(chart_top + chart_rows / 2, 0, "  30 ", attr_label);
  put_at(chart_top + chart_rows - 1, 0, "   0 ", attr_label);
  for (int r = 0; r < chart_rows; ++r) {
    put_at(chart_top + r, chart_left - 1, std::string(1, '\xb3'), attr_label);
  }
  for (size_t b = 0; b < shown.size(); ++b) {
    const int col = chart_left + static_cast<int>(b) * bar_step;
    // An attempt whose total is unknown gets no bar, just its number, and so looks the same as a
    // total of 0.
    const int total = shown[b]->correct.value_or(0);
    // Adding half of question_count rounds to the nearest level: 45 correct gives (630 + 30) / 60
    // = 11, while 2 correct gives 58 / 60 = 0 and shows no bar.
    const int levels = (total * 2 * chart_rows + question_count / 2) /
                       question_count;
    for (int r = 0; r < chart_rows; ++r) {
      const int from_bottom = chart_rows - 1 - r;
      // What is left of the bar after the rows below have taken two levels each. With 11 levels
      // the five lowest rows are full, the sixth has 1 left and gets the half block, and the top
      // row has -1 and stays empty.
      const int here = levels - 2 * from_bottom;
      if (here <= 0) continue;
      const char cell =
          static_cast<char>(here >= 2 ? full_block : lower_half_block);
      put_at(chart_top + r, col, std::string(3, cell), attr_bar);
    }
    char label[16];
    // Three places match the bar's width, so the number stands right under its bar.
    std::snprintf(label, sizeof label, "%3d", first + static_cast<int>(b));
    put_at(chart_top + chart_rows, col, label, attr_label);
  }
}

}  // namespace

// Draws the whole page once, then waits for a key. The table and the chart each take their own
// number of latest attempts from the end of the list, which is taken to be in order from oldest to
// newest.
void show_attempts_page(const std::vector<kept_attempt>& attempts,
                        const std::string& history_problem) {
  window_clear(frame_window);
  put_at(0, 1, "EARLIER ATTEMPTS OF THE TEST", attr_label);
  char count[48];
  std::snprintf(count, sizeof count, "%zu kept", attempts.size());
  put_at(0, 40, count, attr_value);
  put_at(2, 0, attempt_heading(), attr_label);
  const int total = static_cast<int>(attempts.size());
  const int from = std::max(0, total - rows_shown);
  for (int i = from; i < total; ++i) {
    // Numbers count from the oldest attempt kept, not from the top of the page: of 20 attempts,
    // the first row shown is number 13.
    put_at(first_row + i - from, 0, attempt_row(i + 1, attempts[i]),
           attr_value);
  }
  std::vector<const kept_attempt*> bars;
  const int first_bar = std::max(0, total - bars_shown);
  // The pointers refer into the caller's list, which stays unchanged while the chart is drawn. Of
  // 20 attempts, the bars are numbers 4 to 20.
  for (int i = first_bar; i < total; ++i) bars.push_back(&attempts[i]);
  put_at(chart_top - 1, 0, "CORRECT ANSWERS IN ALL, BY ATTEMPT", attr_label);
  draw_trend(bars, first_bar + 1);
  if (!history_problem.empty()) {
    // Cut to 76 characters, the most an attempt row takes, so that a long message does not run on
    // into the key line.
    put_at(21, 0, history_problem.substr(0, 76), attr_problem);
  }
  put_at(22, 0, "<ESC> EXIT :  <F2> REPORT  ", attr_label);
  for (;;) {
    const uint16_t key = window_getche(frame_window);
    // Escape is recognised by the low byte alone, whereas F2 is compared as the whole 16-bit code.
    // Other keys just bring the next read, with no redrawing.
    if ((key & 0xFF) == char_escape) dos_exit(-99);
    if (key == key_f2) return;
  }
}
