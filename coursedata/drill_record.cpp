/*
 * Keeps drill answers as lines of a text file and works out each question's review state from
 * them. The state itself is not stored: read_drill_record replays the file through
 * take_drill_record, which checks the lines with take_answer, so the order of the lines decides
 * the boxes. add_drill_answer writes the form that take_answer accepts, so the two must change
 * together.
 */
#include "drill_record.h"

#include <fcntl.h>

#include <algorithm>

#include "dos_text.h"
#include "record_file.h"

namespace {

constexpr std::string_view answer_head = "answer 1 ";
constexpr int64_t latest_time = int64_t{1} << 40;
constexpr int64_t seconds_a_day = 24 * 60 * 60;

std::optional<int64_t> number(std::string_view text, int64_t low,
                              int64_t high) {
  // At most 13 digits are taken: latest_time, 1099511627776, has 13, and no 13-digit value can
  // overflow the sum before the range is checked.
  if (text.empty() || text.size() > 13) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// "key=value" at the front of `rest`, which moves past it and its blank.
std::optional<std::string_view> word(std::string_view& rest,
                                     std::string_view key) {
  const size_t end = rest.find(' ');
  const std::string_view w = rest.substr(0, end);
  if (!w.starts_with(key) || w.size() <= key.size() || w[key.size()] != '=') {
    return std::nullopt;
  }
  // Moves on only after a match: "at=5 topic=2" gives "5" and leaves "topic=2", while a failed key
  // leaves `rest` where it was.
  rest = end == std::string_view::npos ? std::string_view{}
                                       : rest.substr(end + 1);
  return w.substr(key.size() + 1);
}

std::optional<drill_answer> take_answer(std::string_view line) {
  auto text = checked_text(line);
  if (!text || !text->starts_with(answer_head)) return std::nullopt;
  std::string_view rest = text->substr(answer_head.size());
  const auto at = word(rest, "at");
  const auto topic = word(rest, "topic");
  const auto record = word(rest, "record");
  const auto right = word(rest, "right");
  if (!at || !topic || !record || !right || !rest.empty()) return std::nullopt;
  // The bounds on topic and record let take_drill_record index its arrays without a check of its
  // own.
  const auto when = number(*at, 0, latest_time);
  const auto t = number(*topic, 1, drill_topics);
  const auto r = number(*record, 1, drill_questions);
  const auto ok = number(*right, 0, 1);
  if (!when || !t || !r || !ok) return std::nullopt;
  return drill_answer{*when, static_cast<int>(*t), static_cast<int>(*r),
                      *ok == 1};
}

}  // namespace

int drill_record::right_once(int topic) const {
  return static_cast<int>(
      std::count_if(questions[topic].begin() + 1, questions[topic].end(),
                    [](const question_state& q) { return q.ever_right; }));
}

bool drill_record::due(int topic, int record, int64_t now) const {
  const question_state& q = questions[topic][record];
  // Box 0 is never due. A question in box 3 last answered at 1000 is due from 1000 + 3 * 86400 =
  // 260200.
  return q.box > 0 && now >= q.last + box_days[q.box] * seconds_a_day;
}

int drill_record::due_count(int topic, int64_t now) const {
  int count = 0;
  for (int r = 1; r <= drill_questions; ++r) count += due(topic, r, now);
  return count;
}

std::string drill_answer_line(const drill_answer& a) {
  return checked_line(std::string(answer_head) + "at=" + std::to_string(a.at) +
                      " topic=" + std::to_string(a.topic) +
                      " record=" + std::to_string(a.record) +
                      " right=" + (a.right ? "1" : "0"));
}

drill_record take_drill_record(std::string_view bytes) {
  drill_record record;
  for (const std::string_view line : text_lines(bytes)) {
    if (line.empty()) continue;
    const auto answer = take_answer(line);
    if (!answer) {
      ++record.damaged_lines;
      continue;
    }
    question_state& q = record.questions[answer->topic][answer->record];
    // A first right answer counts box 0 as 1 and so lands in box 2; in box 5, the 6 is cut back to
    // 5.
    q.box = answer->right ? std::min(std::max(q.box, 1) + 1, leitner_boxes) : 1;
    q.ever_right = q.ever_right || answer->right;
    // Follows the order of the file, even where the clock went back; last_answer keeps the latest
    // time instead.
    q.last = answer->at;
    ++record.answers;
    record.last_answer = std::max(record.last_answer, answer->at);
  }
  return record;
}

bool read_drill_record(drill_record& record, std::string& problem) {
  // Cleared first, so a refused file leaves an empty record, not the caller's old one.
  record = {};
  std::string bytes;
  if (!read_record_file(AT_FDCWD, drill_record_name, "drills' record",
                        drill_record_limit, bytes, problem)) {
    return false;
  }
  record = take_drill_record(bytes);
  if (record.damaged_lines > 0) {
    problem =
        damaged_record_problem("the drills' record", record.damaged_lines);
  }
  return true;
}

std::string add_drill_answer(const drill_answer& answer) {
  return add_record_line(AT_FDCWD, drill_record_name, "drills' record",
                         drill_record_limit, drill_answer_line(answer));
}
