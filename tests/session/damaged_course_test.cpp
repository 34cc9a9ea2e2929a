// A course that a program cannot use: a file missing or a bank record it
// refuses. Every program ends with its error lines where it meets the damage
// (at its start, after its opening help, or when a review begins) and leaves
// the score file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "drill.h"
#include "explain_mode.h"
#include "program_test.h"

namespace {

using zel_fixtures::codes_answered;

// A program of the suite and the course it is given before the damage.
struct course_program {
  const char* name;
  // The course function repeats this name as a literal, because a lambda stored in a plain
  // function pointer cannot capture; change the two together.
  const char* help;
  // The drill's last argument, 2, goes with bank number 3: its cases damage zelms03.dat and expect
  // the program to meet that damage.
  std::vector<std::string> arguments;
  // Fills an empty folder with a course the program can use, so that the damage applied afterwards
  // is the one thing wrong with it.
  void (*course)(temp_dir& folder);
};

// With the default options the run begins in the first bank, which is why this program's bank
// cases damage zelm01.dat, apart from the one that moves the run to bank 4.
const course_program test_mode{"zel_tst", "zel_tst.hlp", {}, [](temp_dir& f) {
                                 zel_fixtures::write_course(f.path(),
                                                            "zel_tst.hlp", {});
                               }};
// Every answer in, so that a review may begin at question 46.
const course_program explain_mode{
    "zel_exp", "zel_exp.hlp", {}, [](temp_dir& f) {
      zel_fixtures::write_course(f.path(), "zel_exp.hlp",
                                 {.codes = explain_tests::all_correct()});
    }};
// Thirty questions answered: the run resumes in the third bank.
const course_program tutorial{"zel_tut", "zel_tut.hlp", {}, [](temp_dir& f) {
                                // Bank 3 is therefore the one loaded at the start, and the
                                // tutorial's cases damage zelm03.dat; damage to an earlier bank
                                // would not be met there.
                                zel_fixtures::write_course(
                                    f.path(), "zel_tut.hlp",
                                    {.codes = codes_answered(30)});
                              }};
// The drill of Coordinate Geometry: its help and its bank alone.
const course_program drill{
    "zel_sbx", "zel_mts.hlp", {"zel_sbx.exe", "x", "2"}, [](temp_dir& f) {
      zel_fixtures::write_help(f.path(), "zel_mts.hlp");
      // The bank needs at least seven records, since the drill's cases change record 6. That such
      // damage is met before the help appears shows that the whole bank is checked when it is
      // loaded.
      f.write_file(drill_tests::bank_file(3), drill_tests::drill_bank_text(3));
    }};
// The score report with an answer key of one line.
const course_program score_report{
    "zel_scr", "zel_scr.hlp", {"exec"}, [](temp_dir& f) {
      zel_fixtures::write_help(f.path(), "zel_scr.hlp");
      zel_fixtures::write_score_file(f.path(), {});
      f.write_file("am_zel.dat", "KEY\r\n");
    }};

// How far a run goes before it meets the damage.
enum class reach { start, help, review };

// The table fills this with designated initializers, which must follow the order of declaration: a
// field moved here has to move in every case that names it.
struct damage_case {
  const course_program* program;
  const char* name;
  // A file removed, or a three-character header field of one bank record
  // replaced; `other` for any other damage.
  const char* file;
  // Counts from 0. When `other` is set, this and `file` are not consulted, so such cases leave the
  // record at -1 and the file name empty without anything being removed.
  int record = -1;  // -1: the file is removed
  // Offset of the field within the header line. The fields are three characters wide, so the cases
  // use 3, 6, 9 and 12.
  int column = 0;
  // Exactly three characters, padded on the left as in " 99" or "  0", so that the fields after it
  // keep their columns.
  const char* value = "";
  void (*other)(temp_dir&) = nullptr;
  // Decides which keys the test sends before it looks for the error; at `start` it sends none.
  reach met = reach::start;
  const char* error = "";  // after "ERROR : "
  // What the program would show had it gone on; never shown.
  const char* never_shown = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages; without
// it a failure would show the parameter as raw bytes.
void PrintTo(const damage_case& c, std::ostream* out) {
  *out << c.program->name << " " << c.name;
}

// The header line of record `record` of a bank the fixtures wrote: two
// lines of bank header, then five lines a record.
void change_header(temp_dir& folder, const damage_case& c) {
  // The bank must exist and hold the record, because the search below does not stop at the end of
  // the text.
  std::string text = folder.read_file(c.file).value_or("");
  size_t at = 0;
  // Each pass moves `at` to the start of the next line. Record 0 skips the 2 lines of bank header;
  // record 6 skips 2 + 5 * 6 = 32 and stops at the 33rd line.
  for (int line = 0; line < 2 + 5 * c.record; ++line) {
    at = text.find('\n', at) + 1;
  }
  // Three characters replace three, so the file keeps its length and the other records stay where
  // they were.
  text.replace(at + c.column, 3, c.value);
  folder.write_file(c.file, text);
}

using damaged_course = program_table_test<damage_case>;

// Builds a sound course, damages it in one way, runs the program to the point where it meets the
// damage, and then compares the error, the way it ended and the score file. The damage has to come
// before the start, because many cases are refused while the program is still loading.
TEST_P(damaged_course, ends_with_the_error_and_keeps_the_score_file) {
  const damage_case& c = GetParam();
  c.program->course(folder);
  // Tested first because these cases keep the default record of -1, which would otherwise lead to
  // the removal of a file with an empty name.
  if (c.other) {
    c.other(folder);
  } else if (c.record < 0) {
    std::filesystem::remove(folder / c.file);
  } else {
    change_header(folder, c);
  }
  // Taken after the damage, since a case may rewrite or remove the score file itself. Where there
  // is none, as in the no_score_file cases, the comparison at the end also requires that the
  // program did not create one.
  const auto before = folder.read_file("sm_zel.dat");
  start_program();
  // A review is reached through the help as well, so this covers both `help` and `review`.
  if (c.met != reach::start) pass_help();
  // Starting at question 46 leads straight to bank 4, the bank that the review cases damage. Each
  // key waits for the text that offers it, so that it is not sent to an earlier screen.
  if (c.met == reach::review) {
    expect_text("<F1> to Examine ALL Answers");
    run->send_key(key::f1);
    expect_text("<F7>  Start at Question 46");
    run->send_key(key::f7);
  }
  expect_text(std::string("ERROR : ") + c.error);
  expect_end(fatal_end);
  EXPECT_EQ(folder.read_file("sm_zel.dat"), before);
  // Looked for after the program has ended, when nothing more can be drawn; an earlier look could
  // pass merely because the text had not arrived yet.
  if (c.never_shown) {
    EXPECT_FALSE(run->find(c.never_shown)) << run->dump();
  }
}

// Part of the opening help's text. Its absence shows that the bank was refused before the student
// saw any screen of the run.
constexpr const char* no_help = "help page 0";
// The key line of the score report, absent when the report stops before it is drawn.
constexpr const char* report_keys = "<ESC> EXIT :  <F9> PRINT  ";

// The same kind of damage appears under several programs because they meet it at different points:
// a bank without a correct answer stops the tutorial and the drill at the start, but explanation
// mode when the review begins.
INSTANTIATE_TEST_SUITE_P(
    programs, damaged_course,
    ::testing::Values(
        damage_case{.program = &test_mode,
                    .name = "no_help_file",
                    .file = "zel_tst.hlp",
                    .error = "can't open file HELP_FILE"},
        damage_case{.program = &test_mode,
                    .name = "no_score_file",
                    .file = "sm_zel.dat",
                    .error = "can't open file READ_SCORES"},
        damage_case{.program = &test_mode,
                    .name = "no_first_bank",
                    .file = "zelm01.dat",
                    .met = reach::help,
                    .error = "can't open file READ_FILE"},
        damage_case{.program = &test_mode,
                    .name = "question_out_of_place",
                    .file = "zelm01.dat",
                    .record = 0,
                    .column = 12,
                    .value = " 99",
                    .met = reach::help,
                    .error = "I/O error READ_FILE"},
        damage_case{.program = &test_mode,
                    .name = "question_too_long_for_the_screen",
                    .file = "",
                    .other =
                        [](temp_dir& f) {
                          // Only a short bank can hold a question this long.
                          zel_fixtures::write_bank(
                              f.path(), 4,
                              {.records = 1, .question_lines = 20});
                          // With 45 answers in, the run resumes at question 46, the first of bank
                          // 4, and so meets the long question at once. This replaces the score
                          // file the course wrote, before the test takes its copy for comparison.
                          zel_fixtures::write_score_file(
                              f.path(), {.codes = codes_answered(45)});
                        },
                    .met = reach::help,
                    .error = "window won't fit MAKE_WINDOW"},

        damage_case{.program = &explain_mode,
                    .name = "no_help_file",
                    .file = "zel_exp.hlp",
                    .error = "can't open file HELP_FILE"},
        damage_case{.program = &explain_mode,
                    .name = "no_score_file",
                    .file = "sm_zel.dat",
                    .error = "can't open file READ_SCORES"},
        damage_case{.program = &explain_mode,
                    .name = "no_bank",
                    .file = "zelm04.dat",
                    .met = reach::review,
                    .error = "can't open file READ_FILE"},
        damage_case{.program = &explain_mode,
                    .name = "question_out_of_place",
                    .file = "zelm04.dat",
                    .record = 0,
                    .column = 12,
                    .value = " 99",
                    .met = reach::review,
                    .error = "I/O error READ_FILE"},
        damage_case{.program = &explain_mode,
                    .name = "correct_answer_naming_no_choice",
                    .file = "zelm04.dat",
                    .record = 0,
                    .column = 9,
                    .value = "  6",
                    .met = reach::review,
                    .error = "I/O error READ_FILE"},
        damage_case{.program = &explain_mode,
                    .name = "no_correct_answer",
                    .file = "zelm04.dat",
                    .record = 0,
                    .column = 9,
                    .value = "  0",
                    .met = reach::review,
                    .error = "I/O error READ_FILE"},
        damage_case{.program = &explain_mode,
                    .name = "empty_last_bank",
                    .file = "",
                    .other =
                        [](temp_dir& f) {
                          // The file is still there but holds no record, so the expected error is
                          // the one for reading and not the one for opening.
                          zel_fixtures::write_bank(f.path(), 4, {.records = 0});
                        },
                    .met = reach::review,
                    .error = "I/O error READ_FILE"},

        // The screen would fail halfway through the run on these records,
        // losing its choices; the bank is refused when it is loaded instead.
        damage_case{.program = &tutorial,
                    .name = "no_bank",
                    .file = "zelm03.dat",
                    .error = "can't open file READ_FILE",
                    .never_shown = no_help},
        damage_case{.program = &tutorial,
                    .name = "no_solution_line",
                    .file = "zelm03.dat",
                    .record = 0,
                    .column = 3,
                    .value = "  0",
                    .error = "I/O error READ_FILE"},
        damage_case{.program = &tutorial,
                    .name = "no_hint_line",
                    .file = "zelm03.dat",
                    .record = 0,
                    .column = 6,
                    .value = "  0",
                    .error = "I/O error READ_FILE"},
        damage_case{.program = &tutorial,
                    .name = "hint_above_the_screen",
                    .file = "zelm03.dat",
                    .record = 0,
                    .column = 6,
                    .value = " 20",
                    .error = "I/O error READ_FILE"},
        damage_case{.program = &tutorial,
                    .name = "no_correct_answer",
                    .file = "zelm03.dat",
                    .record = 0,
                    .column = 9,
                    .value = "  0",
                    .error = "I/O error READ_FILE"},
        damage_case{.program = &tutorial,
                    .name = "question_out_of_place",
                    .file = "zelm03.dat",
                    .record = 0,
                    .column = 12,
                    .value = " 99",
                    .error = "I/O error READ_FILE"},

        // Only the drilled topic's bank is read: the others may be missing.
        damage_case{.program = &drill,
                    .name = "no_bank",
                    .file = "zelms03.dat",
                    .error = "can't open file READ_FILE",
                    .never_shown = no_help},
        damage_case{.program = &drill,
                    .name = "no_solution_line",
                    .file = "zelms03.dat",
                    .record = 6,
                    .column = 3,
                    .value = "  0",
                    .error = "I/O error READ_FILE",
                    .never_shown = no_help},
        damage_case{.program = &drill,
                    .name = "no_hint_line",
                    .file = "zelms03.dat",
                    .record = 6,
                    .column = 6,
                    .value = "  0",
                    .error = "I/O error READ_FILE",
                    .never_shown = no_help},
        // Raised by two rows, 18 lines would reach above the screen (the
        // tutorial takes 19).
        damage_case{.program = &drill,
                    .name = "hint_above_the_screen",
                    .file = "zelms03.dat",
                    .record = 6,
                    .column = 6,
                    .value = " 18",
                    .error = "I/O error READ_FILE",
                    .never_shown = no_help},
        damage_case{.program = &drill,
                    .name = "no_correct_answer",
                    .file = "zelms03.dat",
                    .record = 6,
                    .column = 9,
                    .value = "  0",
                    .error = "I/O error READ_FILE",
                    .never_shown = no_help},
        damage_case{.program = &drill,
                    .name = "answer_beyond_five",
                    .file = "zelms03.dat",
                    .record = 6,
                    .column = 9,
                    .value = "  6",
                    .error = "I/O error READ_FILE",
                    .never_shown = no_help},

        damage_case{.program = &score_report,
                    .name = "no_answer_key",
                    .file = "am_zel.dat",
                    .error = "can't open file READ_SCORES",
                    .never_shown = report_keys},
        damage_case{
            .program = &score_report,
            .name = "empty_answer_key",
            .file = "",
            .other = [](temp_dir& f) { f.write_file("am_zel.dat", ""); },
            .error = "I/O error READ_SCORES",
            .never_shown = report_keys},
        damage_case{.program = &score_report,
                    .name = "no_score_file",
                    .file = "sm_zel.dat",
                    .error = "can't open file READ_SCORES",
                    .never_shown = report_keys},
        damage_case{.program = &score_report,
                    .name = "no_help_file",
                    .file = "zel_scr.hlp",
                    .error = "can't open file HELP_FILE",
                    .never_shown = report_keys}),
    [](const auto& info) {
      // Case names such as no_help_file recur under several programs, and GoogleTest requires
      // unique names within a suite, so the program's name goes in front. Names may hold only
      // letters, digits and underscores, which is why the cases are named without spaces.
      return std::string(info.param.program->name) + "_" + info.param.name;
    });

}  // namespace
