// The clock runs on the monotonic clock in whole seconds.
#include "test_clock.h"

#include <algorithm>
#include <cstdio>

#include "pc.h"
#include "question_screen.h"
#include "scores.h"
#include "screen.h"
#include "status_box.h"

int64_t deadline = 0;
int64_t last_poll = 0;
int timer_shown = 1;
int time_expired = 0;

namespace {

constexpr int clock_row = 1;
constexpr int label_col = 48;
constexpr int time_col = 55;
constexpr int label_attr = attr_light_grey;
constexpr int time_attr = attr_light_red;
constexpr int status_completed = 4;
constexpr int status_in_progress = 1;

bool scores_saved = false;
// The time left at the poll before, for the screen-reader mode's warnings.
int64_t left_before = 0;
// The minutes left at which the screen-reader mode tells the time unasked.
constexpr int warning_minutes[] = {10, 5, 1};

std::string minutes_in_words(int64_t seconds) {
  const int64_t minutes = seconds / 60;
  std::string text = std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
  if (const int64_t rest = seconds % 60; rest != 0)
    text += " " + std::to_string(rest) + (rest == 1 ? " second" : " seconds");
  return text;
}

// The screen-reader mode does not redraw the clock; it says once, as one
// line, when 10, 5 and 1 minutes are left.
void warn_in_words() {
  for (const int minutes : warning_minutes) {
    const int64_t at = minutes * 60;
    if (left_before > at && time_left <= at) {
      tell_on_mark_row(minutes_in_words(at) + " left");
    }
  }
  left_before = time_left;
}

std::string time_text(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%2d%s%02d\n", seconds / 60, ":",
                seconds % 60);
  return text;
}

void save_scores() {
  if (scores_saved) return;
  course_status = answers[question_count - 1] != 0 || time_expired == 1
                      ? status_completed
                      : status_in_progress;
  write_scores();
  scores_saved = true;
}

// A hang-up, SIGTERM, SIGINT or the end of the keyboard input: the run is
// saved with the time left right now, as if the student had pressed ESC.
void save_on_hangup() {
  const int64_t now = clock_seconds();
  if (now > deadline) {
    time_expired = 1;
  } else {
    time_left = static_cast<int32_t>(deadline - now);
  }
  leave_test();
}

}  // namespace

void clock_start() {
  const int64_t now = clock_seconds();
  deadline = now + time_left;
  last_poll = now;
  left_before = time_left;
  set_hangup_handler(save_on_hangup);
}

void clock_load_credit(uint32_t seconds) {
  deadline += seconds;
}

void clock_poll() {
  const int64_t now = clock_seconds();
  last_poll = now;
  if (now > deadline) {
    time_expired = 1;
    save_scores();
    status_box(status_time_expired, "");
    dos_exit(-99);
  }
  time_left = static_cast<int32_t>(deadline - now);
  if (screen_reader_mode()) {
    warn_in_words();
  } else if (timer_shown == 1) {
    window_xy(frame_window, clock_row, label_col);
    window_puts(frame_window, "TIME:", label_attr);
    window_xy(frame_window, clock_row, time_col);
    window_puts(frame_window, time_text(time_left), time_attr);
  }
}

void clock_wait_for_key() {
  // The display changes on the second, so the wait ends a millisecond after
  // the clock turns over, or earlier on a key.
  while (!bios_key_waiting()) {
    clock_poll();
    const uint64_t now_ms = clock_milliseconds();
    bios_wait_key(static_cast<int>(1000 - now_ms % 1000 + 1));
  }
}

void clock_switch() {
  timer_shown = -timer_shown;
  if (timer_shown == -1) {
    window_xy(frame_window, clock_row, label_col);
    window_puts(frame_window, std::string(16, ' '), label_attr);
  }
}

std::string time_in_words() {
  time_left = static_cast<int32_t>(deadline - last_poll);
  return "TIME LEFT: " + minutes_in_words(std::max<int64_t>(time_left, 0));
}

std::string time_left_text() {
  time_left = static_cast<int32_t>(deadline - last_poll);
  return "TIME LEFT: " + time_text(time_left);
}

void leave_test() {
  save_scores();
  dos_exit(-99);
}
