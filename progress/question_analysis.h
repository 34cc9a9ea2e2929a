// The class question by question: how often each choice was taken, skipped
// or not yet answered, against the course's answer key, and the class's
// share of right answers by topic.
#pragma once

#include <array>
#include <vector>

#include "course_questions.h"
#include "student_progress.h"
#include "tally.h"

// Topic 1 to 6 by name and by the report's short heading; "" for others.
const char* topic_title(int topic);
const char* topic_code(int topic);

struct question_count_row {
  int question = 0;  // 1 to 60
  int topic = 0;     // as the answer key gives it
  int key = 0;       // the correct choice, 1 to 5
  int letter_set = 0;
  std::array<int, 6> choices{};  // students who took choice 1 to 5
  int skips = 0;
  int unanswered = 0;  // students who have not come to it yet
  // A wrong choice or a skip; a question not yet answered is not missed.
  int missed() const;
  int answered() const;  // a choice or a skip
  // The wrong choice taken most often (the first of equals); 0 for none.
  int most_taken_wrong_choice() const;
};

// Every question in the order of the test; only students whose score file
// gives figures are counted.
std::vector<question_count_row> count_questions(
    const std::vector<student_progress>& students,
    const course_questions& course);

struct topic_share {
  int right = 0;
  int answered = 0;  // answers given in the topic, skips included
};

// The class's right answers of the answers given, by topic 1 to 6 (index 0
// unused).
std::array<topic_share, topic_count + 1> class_topic_shares(
    const std::vector<question_count_row>& questions);

// The questions most missed first; equals in the order of the test.
std::vector<question_count_row> most_missed_first(
    std::vector<question_count_row> questions);
