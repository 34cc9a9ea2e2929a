// The report's figures, percentages, answer key reading and printed lines.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "answer_key.h"
#include "course_texts.h"
#include "printed_report_text.h"
#include "report.h"
#include "tally.h"

namespace {

using codes_table = std::array<int, question_count>;

// Topics by question: 1-16 topic 1, 17-26 topic 2, 27-34 topic 3, 35-44
// topic 4, 45-52 topic 5, 53-60 topic 6; the key of question q is q % 5 + 1.
answer_key_table sample_key() {
  answer_key_table key{};
  constexpr int topic_ends[] = {16, 26, 34, 44, 52, 60};
  for (int i = 0; i < question_count; ++i) {
    key[i] = (i + 1) % 5 + 1;
    int topic = 1;
    while (i + 1 > topic_ends[topic - 1]) ++topic;
    key[topic_entries + i] = topic;
  }
  return key;
}

codes_table all_correct(const answer_key_table& key) {
  codes_table codes{};
  for (int i = 0; i < question_count; ++i) codes[i] = key[i];
  return codes;
}

// The report takes its topic names from the course the program reads; the
// expected lines are those of the bundled course.
class bundled_topics : public ::testing::Environment {
 public:
  void SetUp() override {
    course.topics = {"",
                     "Pre-Algebra",
                     "Elementary Algebra",
                     "Intermediate Algebra",
                     "Coordinate Geometry",
                     "Plane Geometry",
                     "Trigonometry"};
  }
};
[[maybe_unused]] auto* const topics_environment =
    ::testing::AddGlobalTestEnvironment(new bundled_topics);

TEST(tally, no_answers_counts_nothing_correct) {
  const score_tallies t = tally_scores(codes_table{}, sample_key());
  EXPECT_EQ(t.correct, 0);
  for (int k = 1; k <= topic_count; ++k) EXPECT_EQ(t.topic_correct[k], 0);
  EXPECT_EQ(t.topic_questions[1], 16);
  EXPECT_EQ(t.topic_questions[3], 8);
}

TEST(tally, skipped_unreached_and_wrong_choices_are_incorrect) {
  const answer_key_table key = sample_key();
  codes_table codes = all_correct(key);
  codes[0] = 0;                // never reached
  codes[1] = answer_skipped;   // skipped
  codes[2] = key[2] % 5 + 1;   // another choice
  codes[59] = answer_skipped;  // the last question skipped
  const score_tallies t = tally_scores(codes, key);
  EXPECT_EQ(t.correct, 56);
  EXPECT_EQ(t.topic_correct[1], 13);
  EXPECT_EQ(t.topic_correct[6], 7);
}

TEST(tally, groups_are_the_sums_of_their_two_topics) {
  const answer_key_table key = sample_key();
  codes_table codes = all_correct(key);
  for (int i = 0; i < question_count; i += 3) codes[i] = 0;
  const score_tallies t = tally_scores(codes, key);
  int questions = 0;
  for (int g = 1; g <= group_count; ++g) {
    EXPECT_EQ(t.group_questions[g],
              t.topic_questions[2 * g - 1] + t.topic_questions[2 * g]);
    EXPECT_EQ(t.group_correct[g],
              t.topic_correct[2 * g - 1] + t.topic_correct[2 * g]);
    questions += t.group_questions[g];
  }
  EXPECT_EQ(questions, question_count);
  EXPECT_EQ(t.group_correct[1] + t.group_correct[2] + t.group_correct[3],
            t.correct);
  EXPECT_EQ(t.correct, 40);
}

// A key that is not a choice matches nothing, not even "no answer"; a topic
// outside 1 to 6 is counted in no topic, though its question still counts.
TEST(tally, bad_key_entries_count_in_no_topic_and_match_no_code) {
  answer_key_table key = sample_key();
  key[0] = 0;
  key[topic_entries + 1] = 0;
  key[topic_entries + 2] = 9;
  codes_table codes = all_correct(key);
  codes[0] = 0;
  const score_tallies t = tally_scores(codes, key);
  EXPECT_EQ(t.correct, 59);
  EXPECT_EQ(t.topic_questions[1], 14);
  EXPECT_EQ(t.topic_correct[1], 13);
}

struct tenths_case {
  float value;
  int width;
  const char* shown;
};

class tenths : public testing::TestWithParam<tenths_case> {};

TEST_P(tenths, shows_the_first_decimal_rounded_half_up) {
  EXPECT_EQ(tenths_text(GetParam().value, GetParam().width), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    percentages, tenths,
    testing::Values(tenths_case{percent_correct(1, 16), 5, "  6.3"},
                    tenths_case{percent_correct(3, 16), 5, " 18.8"},
                    tenths_case{percent_correct(1, 32), 5, "  3.1"},
                    tenths_case{percent_correct(1, 60), 4, " 1.7"},
                    tenths_case{percent_correct(1, 60), 5, "  1.7"},
                    tenths_case{percent_correct(59, 60), 4, "98.3"},
                    tenths_case{percent_correct(60, 60), 4, "100.0"},
                    tenths_case{percent_correct(8, 8), 5, "100.0"},
                    tenths_case{percent_correct(0, 60), 4, " 0.0"},
                    tenths_case{percent_correct(0, 0), 5, "  0.0"},
                    tenths_case{99.96f, 5, "100.0"},
                    tenths_case{9.95f, 4, " 9.9"}));

answer_key_table key_from(const std::string& text) {
  answer_key_table table{};
  EXPECT_TRUE(take_answer_key(text, table));
  return table;
}

std::string digits(int count, char digit) {
  return std::string(count, digit);
}

TEST(answer_key, heading_line_then_one_value_per_character) {
  const answer_key_table table = key_from(
      "ZEL MATH ANSWER KEY\n" + digits(59, '2') + "x" + digits(60, '3') + "\n");
  EXPECT_EQ(table[0], 2);
  EXPECT_EQ(table[58], 2);
  EXPECT_EQ(table[59], 0);  // a non-digit is 0
  EXPECT_EQ(table[60], 3);
  EXPECT_EQ(table[119], 3);  // the final line end has no place
}

TEST(answer_key, long_heading_leaves_its_rest_as_values) {
  // 23 characters fit the heading read; the 24th and on are values.
  const answer_key_table table =
      key_from(std::string(23, 'H') + "45\n" + digits(120, '1'));
  EXPECT_EQ(table[0], 4);
  EXPECT_EQ(table[1], 5);
  EXPECT_EQ(table[2], 0);
  EXPECT_EQ(table[3], 1);
}

TEST(answer_key, line_end_between_key_and_topics_shifts_every_topic) {
  const answer_key_table table =
      key_from("KEY\n" + digits(60, '1') + "\n" + digits(60, '4'));
  EXPECT_EQ(table[60], 0);
  EXPECT_EQ(table[61], 4);
  const score_tallies t = tally_scores(codes_table{}, table);
  EXPECT_EQ(t.topic_questions[4], 59);
}

TEST(answer_key, short_file_leaves_zeros_and_empty_file_is_refused) {
  const answer_key_table table = key_from("KEY\n123");
  EXPECT_EQ(table[2], 3);
  EXPECT_EQ(table[3], 0);
  EXPECT_EQ(table[119], 0);
  answer_key_table untouched{};
  EXPECT_FALSE(take_answer_key("", untouched));
}

std::string joined(const std::array<std::string, printed_line_count>& lines) {
  return std::accumulate(lines.begin(), lines.end(), std::string());
}

TEST(printed_report, twenty_lines_byte_for_byte) {
  const answer_key_table key = sample_key();
  codes_table codes{};
  codes[0] = key[0];
  codes[1] = answer_skipped;
  const auto lines = printed_report(tally_scores(codes, key), "Ann Student\n");
  EXPECT_EQ(joined(lines), report_with_question_1_right);
  // Each line is one formatted line ending in its line feed; nothing else
  // steers the printer.
  for (const std::string& line : lines) {
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    EXPECT_LT(line.size(), 80u);
    EXPECT_EQ(line.find_first_of("\r\f\x1b"), std::string::npos) << line;
  }
}

TEST(printed_report, all_correct_widens_the_total) {
  const answer_key_table key = sample_key();
  const auto lines = printed_report(tally_scores(all_correct(key), key), "A\n");
  EXPECT_EQ(lines[3], "   Questions Correct    = 60\n");
  EXPECT_EQ(lines[4], "   Questions Incorrect  =  0\n");
  EXPECT_EQ(lines[5], "   Percent Correct      = 100.0\n");
  EXPECT_TRUE(lines[13].ends_with("     100.0\n")) << lines[13];
}

struct name_case {
  const char* name;
  const char* student_line;
};

class printed_name : public testing::TestWithParam<name_case> {};

TEST_P(printed_name, student_line_keeps_the_name_as_held) {
  const auto lines = printed_report(tally_scores(codes_table{}, sample_key()),
                                    GetParam().name);
  EXPECT_EQ(lines[1], GetParam().student_line);
}

INSTANTIATE_TEST_SUITE_P(
    names, printed_name,
    testing::Values(
        // The name's own line end and the two of the line: two empty lines.
        name_case{"Ann Student\n", "STUDENT: Ann Student\n\n\n"},
        // 23 characters without line end: one empty line.
        name_case{"ABCDEFGHIJKLMNOPQRSTUVW",
                  "STUDENT: ABCDEFGHIJKLMNOPQRSTUVW\n\n"},
        name_case{"A@B {C}~\n", "STUDENT: A@B {C}~\n\n\n"},
        // Control codes in a name cannot reach the printer.
        name_case{"Ann\x1b(0\fX\n", "STUDENT: Ann (0 X\n\n\n"}));

}  // namespace
