/*
 * Counts a class's answer codes question by question and derives figures from the counts.
 * count_questions joins the students' codes with the course's key into one row per question.
 * class_topic_shares and most_missed_first then work from those rows alone, through the rows' own
 * sums, so the students are read only once. No state is kept between calls.
 */
#include "question_analysis.h"

#include <algorithm>
#include <array>

namespace {

// Entry 0 is a blank filler, so a topic number indexes the table directly.
constexpr std::array<const char*, topic_count + 1> topic_titles = {
    "",
    "Pre-Algebra",
    "Elementary Algebra",
    "Intermediate Algebra",
    "Coordinate Geometry",
    "Plane Geometry",
    "Trigonometry",
};
constexpr std::array<const char*, topic_count + 1> topic_codes = {
    "", "PA", "EA", "IA", "CG", "PG", "TR"};

}  // namespace

const char* topic_title(int topic) {
  return topic >= 1 && topic <= topic_count ? topic_titles[topic] : "";
}

const char* topic_code(int topic) {
  return topic >= 1 && topic <= topic_count ? topic_codes[topic] : "";
}

int question_count_row::missed() const {
  int wrong = skips;
  for (int c = 1; c <= 5; ++c) {
    // With a key outside 1 to 5 no choice matches, and every choice taken counts as wrong.
    if (c != key) wrong += choices[c];
  }
  return wrong;
}

int question_count_row::answered() const {
  int given = skips;
  for (int c = 1; c <= 5; ++c) given += choices[c];
  return given;
}

int question_count_row::most_taken_wrong_choice() const {
  int most = 0;
  for (int c = 1; c <= 5; ++c) {
    // The strict comparison keeps the lower choice of equals: with key 2 and four takers each for
    // 1 and 3, the result is 1.
    if (c != key && choices[c] > 0 && (most == 0 || choices[c] > choices[most]))
      most = c;
  }
  return most;
}

std::vector<question_count_row> count_questions(
    const std::vector<student_progress>& students,
    const course_questions& course) {
  std::vector<question_count_row> rows(question_count);
  for (int i = 0; i < question_count; ++i) {
    rows[i].question = i + 1;
    rows[i].key = course.key[i];
    // The topics follow the 60 correct choices in the same table, so question 1 has its topic at
    // entry 60.
    rows[i].topic = course.key[topic_entries + i];
    rows[i].letter_set = course.letter_set[i];
  }
  for (const student_progress& s : students) {
    // Such a row's answers were never filled in; counting it would add a student to every
    // question.
    if (!s.problem.empty()) continue;
    for (int i = 0; i < question_count; ++i) {
      const int code = s.answers[i];
      if (code >= 1 && code <= 5) {
        ++rows[i].choices[code];
      } else if (code == answer_skipped) {
        ++rows[i].skips;
      } else {
        ++rows[i].unanswered;
      }
    }
  }
  return rows;
}

std::array<topic_share, topic_count + 1> class_topic_shares(
    const std::vector<question_count_row>& questions) {
  std::array<topic_share, topic_count + 1> shares{};
  for (const question_count_row& q : questions) {
    // The key file can yield any digit from 0 to 9 as a topic, and the topic is used as an index
    // below.
    if (q.topic < 1 || q.topic > topic_count) continue;
    shares[q.topic].answered += q.answered();
    if (q.key >= 1 && q.key <= 5) shares[q.topic].right += q.choices[q.key];
  }
  return shares;
}

std::vector<question_count_row> most_missed_first(
    std::vector<question_count_row> questions) {
  std::stable_sort(
      questions.begin(), questions.end(),
      [](const question_count_row& a, const question_count_row& b) {
        return a.missed() > b.missed();
      });
  return questions;
}
