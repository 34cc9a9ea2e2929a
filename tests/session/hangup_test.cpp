// A run that ends without ESC: the terminal hangs up or closes, or the
// program is asked to stop. The practice test and the tutorial save what the
// student did as ESC would; during the opening help there is nothing to save.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>

#include "program_test.h"

namespace {

using zel_fixtures::codes_answered;

// A program that keeps the student's answers across a hangup.
struct saving_program {
  const char* name;
  const char* help;
  // What stands last on its question screen once it is drawn, where more
  // than the question and its number is drawn after them.
  const char* drawn;
  // Whether an answer opens a solution that the Space bar leaves.
  bool solution;
  int course_status;  // the status it saves
  // The time left it saves of the 1500 it began with: the test counts the
  // seconds down, the tutorial does not.
  int time_least;
};

const saving_program test_mode{"zel_tst", "zel_tst.hlp", nullptr, false,
                               1,         1498};
const saving_program tutorial{"zel_tut", "zel_tut.hlp", "<F2> HINT", true,
                              5,         1500};

enum class ending { hangup_signal, term_signal, interrupt, closed_terminal };

const char* ending_name(ending e) {
  switch (e) {
    case ending::hangup_signal:
      return "sighup";
    case ending::term_signal:
      return "sigterm";
    case ending::interrupt:
      return "sigint";
    case ending::closed_terminal:
      break;
  }
  return "end_of_input";
}

struct hangup_case {
  const saving_program* program;
  ending end;
};

void PrintTo(const hangup_case& c, std::ostream* out) {
  *out << c.program->name << " " << ending_name(c.end);
}

void PrintTo(const saving_program* p, std::ostream* out) {
  *out << p->name;
}

// A case's parameter names its program: itself, or as `program`.
template <class Case>
class saving_run : public program_table_test<Case> {
 protected:
  bool question_drawn() override {
    const char* drawn = this->program().drawn;
    return !drawn || this->run->find(drawn).has_value();
  }
};

using hangup = saving_run<hangup_case>;

// Question 1 answered wrongly (E, code 5), then the run ends on question 2.
TEST_P(hangup, saves_the_answers_as_escape_does) {
  start({.time_left = 1500});
  pass_help();
  expect_question(1);
  run->send_text("e");
  if (program().solution) {
    expect_text(solution_title('E', 'B'));
    expect_text("<F5> SOLUTION");
    run->send_key(key::space);
  }
  expect_question(2);
  switch (GetParam().end) {
    case ending::hangup_signal:
      run->send_signal(SIGHUP);
      break;
    case ending::term_signal:
      run->send_signal(SIGTERM);
      break;
    case ending::interrupt:
      run->send_signal(SIGINT);
      break;
    case ending::closed_terminal:
      run->close_terminal();
      break;
  }
  const exit_status status = run->wait_exit(wait_limit);
  EXPECT_EQ(status.ended, exit_status::how::exited);
  const auto fields = saved();
  EXPECT_EQ(fields.codes, codes_answered(1, '5'));
  EXPECT_EQ(fields.course_status, program().course_status);
  EXPECT_GE(fields.time_line_3, program().time_least);
  EXPECT_LE(fields.time_line_3, 1500);
}

INSTANTIATE_TEST_SUITE_P(
    endings, hangup,
    ::testing::Values(hangup_case{&test_mode, ending::hangup_signal},
                      hangup_case{&test_mode, ending::term_signal},
                      hangup_case{&test_mode, ending::interrupt},
                      hangup_case{&test_mode, ending::closed_terminal},
                      hangup_case{&tutorial, ending::hangup_signal},
                      hangup_case{&tutorial, ending::term_signal},
                      hangup_case{&tutorial, ending::closed_terminal}),
    [](const auto& info) {
      return std::string(info.param.program->name) + "_" +
             ending_name(info.param.end);
    });

using hangup_in_help = saving_run<const saving_program*>;

TEST_P(hangup_in_help, leaves_the_file_alone) {
  start({.codes = codes_answered(4)});
  const auto before = folder.read_file("sm_zel.dat");
  expect_text(std::string(program().help) + " help page 0");
  run->send_signal(SIGHUP);
  run->wait_exit(wait_limit);
  EXPECT_EQ(folder.read_file("sm_zel.dat"), before);
}

INSTANTIATE_TEST_SUITE_P(programs, hangup_in_help,
                         ::testing::Values(&test_mode, &tutorial),
                         [](const auto& info) {
                           return std::string(info.param->name);
                         });

}  // namespace
