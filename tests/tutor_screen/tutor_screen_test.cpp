// The question screen of the tutorial, which the drills share: each case runs
// once in zel_tut and once in zel_sbx, a table row saying how the program is
// started and where its windows stand.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "drill.h"
#include "program_test.h"

namespace {

using namespace std::chrono_literals;
using zel_fixtures::bank_options;
using zel_fixtures::correct_choice;

// One of the two programs that show the screen.
struct tutor_program {
  const char* name;
  const char* help;
  // The course it needs in the test's folder, with the fixture's banks as
  // `banks` says, then the program itself.
  void (*start)(tutorial_screen_test& test, const bank_options& banks);
  // The topic of question 1 and the status box's row of that topic.
  int topic;
  int status_row;
};

const tutor_program tutorial_program{
    "zel_tut", "zel_tut.hlp",
    [](tutorial_screen_test& test, const bank_options& banks) {
      test.start({}, banks);
    },
    1, 15};

// The drill of Coordinate Geometry: its bank alone, with the fixture's
// questions 1 to 15.
const tutor_program drill_program{
    "zel_sbx", "zel_mts.hlp",
    [](tutorial_screen_test& test, const bank_options& banks) {
      zel_fixtures::write_help(test.folder.path(), "zel_mts.hlp");
      test.folder.write_file(drill_tests::bank_file(4),
                             drill_tests::drill_bank_text(4, banks));
      test.start_program({"zel_sbx.exe", "x", "3"});
    },
    4, 19};

// A case's parameter names its program as `program`.
template <class Case>
class tutor_screen : public program_table_test<Case, tutorial_screen_test> {
 protected:
  void start(const bank_options& banks = {}) {
    this->program().start(*this, banks);
  }
  // The status box's line of question 1's topic, from its name to the
  // correct count.
  std::string topic_line() {
    return this->run->row_text(this->program().status_row).substr(11, 44);
  }
  std::string counts_line(int seen, int correct) {
    return drill_tests::counts_line(this->program().topic, seen, correct);
  }
};

// The screen row of the fixture's second question line, where the choices
// stand.
constexpr int choices_text_row = 6;
constexpr int letters_row = 21;

struct answer_case {
  const tutor_program* program;
  const char* letter;  // a wrong one for question 1
};

void PrintTo(const answer_case& c, std::ostream* out) {
  *out << c.program->name << " " << c.letter;
}

using wrong_letter = tutor_screen<answer_case>;

// The solution in red, the correct choice's letter marked in the question;
// F5 and F8 count nothing more, and the next question starts afresh.
TEST_P(wrong_letter, gives_red_and_marks_the_correct_letter) {
  start();
  pass_help();
  expect_question(1);
  const int correct_col = choice_col(correct_choice(1));
  EXPECT_EQ(run->cell(choices_text_row, correct_col).attribute, 3);
  run->send_text(GetParam().letter);
  expect_solution('E', 'B');
  const auto text = run->find("Solution of question 1");
  ASSERT_TRUE(text);
  EXPECT_EQ(run->cell(text->row, text->col).attribute, 12);
  EXPECT_EQ(run->cell(choices_text_row, correct_col).character, 'B');
  EXPECT_EQ(run->cell(choices_text_row, correct_col).attribute, 0x70);
  EXPECT_EQ(run->cell(choices_text_row, correct_col + 1).attribute, 0x70);
  EXPECT_EQ(run->cell(choices_text_row, choice_col(5)).attribute, 3);
  run->send_key(key::f5);
  expect_gone("Solution of question 1");
  run->send_key(key::f5);
  expect_text("Solution of question 1");
  run->send_key(key::f8);
  expect_text(" SESSION STATUS ");
  EXPECT_EQ(topic_line(), counts_line(1, 0));
  run->send_key(key::space);
  expect_gone(" SESSION STATUS ");
  run->send_key(key::space);
  expect_question(2);
  EXPECT_EQ(run->find("  F      G      H      J      K"),
            (screen_position{letters_row, 1}));
  EXPECT_EQ(marker_position(), 0);
  run->send_key(key::f8);
  expect_text(" SESSION STATUS ");
  EXPECT_EQ(topic_line(), counts_line(2, 0));
}

INSTANTIATE_TEST_SUITE_P(programs, wrong_letter,
                         ::testing::Values(answer_case{&tutorial_program, "e"},
                                           answer_case{&drill_program, "E"}),
                         [](const auto& info) {
                           return std::string(info.param.program->name);
                         });

struct figure_case {
  const tutor_program* program;
  int figure;
  const char* picture;  // the program's own picture of that figure
};

void PrintTo(const figure_case& c, std::ostream* out) {
  *out << c.program->name << " figure " << c.figure;
}

using unprompted_figure = tutor_screen<figure_case>;

// Figures beyond 19 have no graph prompt and show only after the answer, from
// the program's own table of pictures.
TEST_P(unprompted_figure, shows_after_the_answer_only) {
  bank_options banks;
  banks.figures = {{1, GetParam().figure}};
  folder.write_file(GetParam().picture, "");
  start(banks);
  pass_help();
  expect_question(1);
  EXPECT_FALSE(run->find("GRAPH"));
  run->send_key(key::f9);
  expect_settled(300ms);
  EXPECT_TRUE(run->find(zel_fixtures::question_text(1))) << run->dump();
  run->send_text("b");
  expect_solution('B', 'B');
  run->send_key(key::f9);
  expect_gone("Solution of question 1");
  run->send_key(key::space);
  expect_text("Solution of question 1");
  expect_text(solution_title('B', 'B'));
  run->send_key(key::escape);
  expect_end(orderly_end);
}

INSTANTIATE_TEST_SUITE_P(
    figures, unprompted_figure,
    ::testing::Values(figure_case{&tutorial_program, 21, "zelm21.g1"},
                      figure_case{&drill_program, 21, "zelm09.gs"},
                      figure_case{&drill_program, 23, "zelm23.gs"}),
    [](const auto& info) {
      return std::string(info.param.program->name) + "_figure_" +
             std::to_string(info.param.figure);
    });

}  // namespace
