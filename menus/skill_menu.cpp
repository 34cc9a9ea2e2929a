// zel_sbm: the skill-builder menu. Lists the six topics, starts the drill of
// the chosen one and returns to the main menu on ESC. Once the student has
// drilled, each topic shows how many of its questions were answered right at
// least once and how many are due for review, and R leads to a review drill
// of a topic's due questions.
#include <array>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "course_texts.h"
#include "drill_record.h"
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

constexpr const char* footer_blank = "                           \n";
constexpr const char* footer_keys = " <ESC> EXIT :  <F1>  HELP  \n";

// What the drills' record adds to the menu, beside the topics and below.
constexpr int counts_col = 56;
constexpr int review_row = 15;
constexpr const char* review_line = " [ ] R.  Review the Questions Due \n";
constexpr int review_prompt_row = 17;
constexpr int problem_row = 18;

struct drill_counts {
  bool shown = false;  // the student has drilled, or the record is damaged
  std::array<int, 7> right{};
  std::array<int, 7> due{};
  int due_in_all = 0;
  std::string problem;
};

drill_counts count_drills() {
  drill_counts counts;
  drill_record record;
  read_drill_record(record, counts.problem);
  counts.shown = record.answers > 0 || !counts.problem.empty();
  const int64_t now = std::time(nullptr);
  for (int t = 1; t <= drill_topics; ++t) {
    counts.right[t] = record.right_once(t);
    counts.due[t] = record.due_count(t, now);
    counts.due_in_all += counts.due[t];
  }
  return counts;
}

void draw_menu(const drill_counts& counts, bool review) {
  clear_screen();
  cursor_xy(0, 0);
  make_window(frame_window, " ZEL MATH SKILL BUILDER MENU ", 0, 0, 24, 78, 1);
  window_open(frame_window);
  window_clear(frame_window);
  for (int i = 0; i < 6; ++i) {
    window_xy(frame_window, topic_rows[i], 22);
    window_puts(frame_window, topic_line(i + 1), attr_light_grey);
    if (!counts.shown) continue;
    char text[40];
    std::snprintf(text, sizeof text, "%2d/15 right  %2d due", counts.right[i + 1],
                  counts.due[i + 1]);
    window_xy(frame_window, topic_rows[i], counts_col);
    window_puts(frame_window, text, attr_cyan);
    // In the review only the topics with questions due can be chosen.
    if (review && counts.due[i + 1] == 0) {
      window_xy(frame_window, topic_rows[i], 23);
      window_puts(frame_window, "** ", attr_light_grey);
    }
  }
  if (review) {
    window_xy(frame_window, review_prompt_row, 22);
    window_puts(frame_window, "REVIEW: choose a topic, <ESC> back", attr_cyan);
  } else if (counts.due_in_all > 0) {
    window_xy(frame_window, review_row, 22);
    window_puts(frame_window, review_line, attr_light_grey);
  }
  if (!counts.problem.empty()) {
    window_xy(frame_window, problem_row, 1);
    window_puts_plain(frame_window, counts.problem.substr(0, 75),
                      attr_light_red);
  }
}

// The review: a topic with questions due, or -99 for ESC.
int choose_review_topic(help_buffer& help, const drill_counts& counts) {
  std::vector<int> rows, topics;
  std::string keys;
  for (int t = 1; t <= drill_topics; ++t) {
    if (counts.due[t] == 0) continue;
    rows.push_back(topic_rows[t - 1]);
    topics.push_back(t);
    keys += static_cast<char>('a' + t - 1);
  }
  window_close(frame_window, 1);
  draw_menu(counts, true);
  const int chosen =
      menu_select(20, &help, {rows, keys, footer_blank, footer_keys});
  return chosen < 0 ? chosen : topics[chosen];
}

}  // namespace

int main() {
  help_buffer& help = menu_start();
  std::vector<int> rows(topic_rows.begin(), topic_rows.end());
  for (;;) {
    const drill_counts counts = count_drills();
    // R comes after the six topics, only while questions are due.
    const bool review_offered = counts.due_in_all > 0;
    rows.resize(6);
    if (review_offered) rows.push_back(review_row);
    draw_menu(counts, false);
    const int chosen =
        menu_select(20, &help,
                    {rows, review_offered ? "abcdefr" : "abcdef", footer_blank,
                     footer_keys});
    if (chosen == 6) {
      const int topic = choose_review_topic(help, counts);
      window_close(frame_window, 1);
      if (topic > 0) {
        start_program("zel_sbx.exe", {"exec", "x",
                                      std::string(1, '0' + topic - 1),
                                      "review"});
      }
      continue;
    }
    window_close(frame_window, 1);
    if (chosen == -99) {
      clear_screen();
      dos_exec_replace("zel_ret.exe", {"zel_ret.exe", "execl", "two"});
      dos_exit(-99);
    }
    start_program("zel_sbx.exe", {"exec", "x", std::string(1, '0' + chosen)});
  }
}
