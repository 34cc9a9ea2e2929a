/*
 * Turns kept attempts into fixed-width text rows. attempt_heading and attempt_row use the same
 * column widths in two separate format strings, so a width changed in one must be changed in the
 * other. A count, date or status that has no text to show appears as "-", which keeps the columns
 * in place.
 */
#include "attempt_rows.h"

#include <cstdio>
#include <ctime>

namespace {

std::string count_text(const std::optional<int>& count) {
  return count ? std::to_string(*count) : "-";
}

// What the course status of a kept attempt says in a row.
const char* attempt_kind(int status) {
  switch (status) {
    case 1:
      return "test begun";
    case 4:
      return "test completed";
    case 5:
      return "tutorial begun";
    case 8:
      return "tutorial done";
    default:
      return "-";
  }
}

}  // namespace

std::string minutes_seconds(int seconds) {
  char text[24];
  // Hours are not split off: 3725 seconds gives "62:05".
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

std::string local_date(int64_t seconds) {
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm parts{};
  char text[32];
  // Both calls can fail, and after a failed strftime the buffer's contents are not defined, so it
  // must not be returned.
  if (localtime_r(&when, &parts) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts) == 0) {
    return "-";
  }
  return text;
}

std::optional<int> group_correct(const kept_attempt& attempt, int group) {
  if (!attempt.topic_correct || group < 1 || group > 3) return std::nullopt;
  // Group g joins topics 2g - 1 and 2g: group 2 adds topics 3 and 4.
  return (*attempt.topic_correct)[2 * group - 1] +
         (*attempt.topic_correct)[2 * group];
}

std::string attempt_heading() {
  char text[96];
  std::snprintf(text, sizeof text, "%3s  %-16s  %15s  %3s  %3s %3s %3s  %s",
                "#", "ENDED", "TIME USED", "ALL", "G1", "G2", "G3",
                "ATTEMPT");
  return text;
}

std::string attempt_row(int number, const kept_attempt& attempt) {
  const std::string used = minutes_seconds(attempt.used()) + " of " +
                           minutes_seconds(attempt.allowed);
  char text[128];
  // The widths are minimums: "59:30 of 60:00" takes 14 of its 15 places, while a longer text would
  // push the later columns right. The size limit cuts an overlong row instead of overrunning the
  // buffer.
  std::snprintf(text, sizeof text, "%3d  %-16s  %15s  %3s  %3s %3s %3s  %s",
                number, local_date(attempt.ended).c_str(), used.c_str(),
                count_text(attempt.correct).c_str(),
                count_text(group_correct(attempt, 1)).c_str(),
                count_text(group_correct(attempt, 2)).c_str(),
                count_text(group_correct(attempt, 3)).c_str(),
                attempt_kind(attempt.status));
  return text;
}
