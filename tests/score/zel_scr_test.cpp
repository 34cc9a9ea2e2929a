// zel_scr run in a pseudo-terminal as a student would run it, each test in a
// fresh course folder of its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "print_server.h"
#include "printed_report_text.h"
#include "program_test.h"

namespace {

using namespace std::chrono_literals;
using zel_fixtures::score_record;

// Passed to expect_settled before the screen is read, so that a half-drawn report is not compared.
constexpr milliseconds quiet = 150ms;

constexpr const char* report_keys = "<ESC> EXIT :  <F9> PRINT  ";
constexpr int keys_screen_row = 23;

// Topics: questions 1-16 topic 1, 17-26 topic 2, 27-34 topic 3, 35-44
// topic 4, 45-52 topic 5, 53-60 topic 6. The key of question q is q % 5 + 1.
std::string key_digits() {
  // Keys run from '1' to '5', so the codes '0' and '9' used below cannot match a key by chance.
  std::string key, topics;
  constexpr int topic_ends[] = {16, 26, 34, 44, 52, 60};
  int topic = 1;
  for (int q = 1; q <= 60; ++q) {
    key += static_cast<char>('0' + q % 5 + 1);
    // The step comes before the append: question 17 is past 16, so it already gets topic 2. One
    // step per question is enough, because q rises by one and each topic spans several questions.
    if (q > topic_ends[topic - 1]) ++topic;
    topics += static_cast<char>('0' + topic);
  }
  // The 60 topics follow the 60 keys with nothing between them; a line end there would be read as
  // a value and shift every topic by one.
  return key + topics;
}

std::string answer_key_file() {
  // The heading and its line end are 21 characters, within the 23 the heading read takes, so the
  // first value read is question 1's key.
  return "ZEL MATH ANSWER KEY\r\n" + key_digits() + "\r\n";
}

// Answers equal to their own keys: the first 60 digits are the keys, and the topics after them are
// cut off.
std::string all_correct_codes() {
  return key_digits().substr(0, 60);
}

// The screen rows as they stand, characters and colours.
struct screen_image {
  std::vector<std::string> text;
  std::vector<std::string> attributes;
  // Equality covers both vectors, so a box that gives back the right characters in the wrong
  // colours still makes two images differ.
  friend bool operator==(const screen_image&, const screen_image&) = default;
};

class score_report : public program_test {
 protected:
  score_report() : program_test("zel_scr", "zel_scr.hlp", {"exec"}) {}
  // Puts the help, the score file and the answer key in the course folder before the program
  // starts, since it is run on what that folder holds. Tests then call pass_help to reach the
  // report.
  void start(const score_record& record) {
    zel_fixtures::write_help(folder.path(), help_name);
    zel_fixtures::write_score_file(folder.path(), record);
    folder.write_file("am_zel.dat", answer_key_file());
    start_program();
  }
  // The report comes after the help; the tests read it once it is still.
  void pass_help() {
    program_test::pass_help();
    // The key line alone does not prove that the rest of the report is drawn, so the wait for a
    // still screen follows it.
    expect_text(report_keys);
    expect_settled(quiet);
  }
  // Returns only after the wait for a still screen, so a check that something is absent means the
  // key had its chance to act. Tests that must catch a passing box use send_key directly.
  void press(key k) {
    run->send_key(k);
    expect_settled(quiet);
  }
  // Window 0's interior of a screen row.
  std::string interior(int screen_row) {
    // Column 0 is left out, so offset n here is screen column n + 1: offset 11 is column 12 in
    // run->cell.
    return run->row_text(screen_row).substr(1, 77);
  }
  screen_image image() {
    screen_image shown;
    for (int r = 0; r < run->rows(); ++r) {
      shown.text.push_back(run->row_text(r));
      std::string colours;
      for (int c = 0; c < run->cols(); ++c) {
        // One byte per cell keeps a row's colours in a string as long as the row, compared the
        // same way as its text.
        colours += static_cast<char>(run->cell(r, c).attribute);
      }
      shown.attributes.push_back(colours);
    }
    return shown;
  }
};

TEST_F(score_report, rows_sit_where_the_report_puts_them) {
  // Only question 1 scores: its key is 1 % 5 + 1 = 2, while question 3's is 4 and not '1'. That
  // gives 1 of 60 = 1.7, 1 of 26 = 3.8 for the first group and 1 of 16 = 6.25, shown as 6.3, for
  // the first topic.
  std::string codes(60, '0');
  codes[0] = '2';  // question 1's key
  codes[1] = '9';  // skipped
  codes[2] = '1';  // a wrong choice
  start({.name = "Ann Student", .codes = codes});
  pass_help();
  EXPECT_EQ(run->find("STUDENT: "), (screen_position{1, 2}));
  EXPECT_EQ(run->find("Ann Student"), (screen_position{1, 12}));
  EXPECT_EQ(run->cell(1, 2).attribute, 7);
  EXPECT_EQ(run->cell(1, 12).attribute, 3);
  EXPECT_EQ(interior(3).substr(11, 26), "Total Questions     =   60");
  EXPECT_EQ(interior(4).substr(11, 26), "Questions Correct   =    1");
  EXPECT_EQ(interior(5).substr(11, 26), "Questions Incorrect =   59");
  EXPECT_EQ(interior(6).substr(11, 28), "Percent Correct     =    1.7");
  // Labels have attribute 7 and figures 3. The label starts at column 12 and the 6 of "60" is 24
  // further on, at column 36; the 1 of "1.7" on row 6 is one further still, at 37.
  EXPECT_EQ(run->cell(3, 12).attribute, 7);
  EXPECT_EQ(run->cell(3, 36).attribute, 3);
  EXPECT_EQ(run->cell(6, 37).attribute, 3);

  const std::vector<std::pair<int, std::string>> rows = {
      {8,
       "     TOPIC                                     QUESTIONS   CORRECT   "
       "PERCENT"},
      {9,
       "  Pre-Algebra & Elementary Algebra                 26         1      "
       "  3.8   "},
      {10,
       "  Intermediate Algebra & Coordinate Geometry       18         0      "
       "  0.0   "},
      {11,
       "  Plane Geometry & Trigonometry                    16         0      "
       "  0.0   "},
      {13,
       "     ITEM                                      QUESTIONS   CORRECT   "
       "PERCENT"},
      {14,
       "  Pre-Algebra                                      16         1      "
       "  6.3   "},
      {15,
       "  Elementary Algebra                               10         0      "
       "  0.0   "},
      {16,
       "  Intermediate Algebra                              8         0      "
       "  0.0   "},
      {17,
       "  Coordinate Geometry                              10         0      "
       "  0.0   "},
      {18,
       "  Plane Geometry                                    8         0      "
       "  0.0   "},
      {19,
       "  Trigonometry                                      8         0      "
       "  0.0   "},
  };
  // Each row is compared as far as its expected text reaches; what stands to the right of it is
  // not checked.
  for (const auto& [row, text] : rows) {
    EXPECT_EQ(interior(row).substr(0, text.size()), text) << run->dump();
  }
  EXPECT_EQ(run->cell(8, 6).attribute, 7);
  EXPECT_EQ(run->cell(9, 3).attribute, 3);
  // Column 60 is a blank between the two counts, so the figures' colour has to cover the gaps of a
  // row too.
  EXPECT_EQ(run->cell(14, 60).attribute, 3);
  EXPECT_EQ(run->find(report_keys), (screen_position{keys_screen_row, 1}));
  EXPECT_EQ(run->cell(keys_screen_row, 1).attribute, 7);
}

// One row_percent stands for all nine group and topic rows, so a case has to score every question
// alike, all right or all wrong.
struct totals_case {
  const char* name;
  std::string codes;
  const char* correct;
  const char* incorrect;
  const char* total_percent;
  const char* row_percent;  // every group and topic row
};

class totals : public score_report,
               public testing::WithParamInterface<totals_case> {};

TEST_P(totals, show_counts_and_percentages) {
  start({.codes = GetParam().codes});
  pass_help();
  // Counts are right-aligned in two columns from offset 35, hence " 0" beside "60". The total
  // percentage starts there too and is cut at five characters: " 0.0 " ends in a blank that
  // "100.0" fills.
  EXPECT_EQ(interior(4).substr(35, 2), GetParam().correct);
  EXPECT_EQ(interior(5).substr(35, 2), GetParam().incorrect);
  EXPECT_EQ(interior(6).substr(35, 5), GetParam().total_percent) << run->dump();
  for (const int row : {9, 10, 11, 14, 15, 16, 17, 18, 19}) {
    EXPECT_EQ(interior(row).substr(69, 5), GetParam().row_percent)
        << row << "\n"
        << run->dump();
  }
}

INSTANTIATE_TEST_SUITE_P(
    answers, totals,
    testing::Values(totals_case{"none", std::string(60, '0'), " 0", "60",
                                " 0.0 ", "  0.0"},
                    totals_case{"all_skipped", std::string(60, '9'), " 0", "60",
                                " 0.0 ", "  0.0"},
                    totals_case{"all_correct", all_correct_codes(), "60", " 0",
                                "100.0", "100.0"}),
    [](const auto& info) { return info.param.name; });

TEST_F(score_report, help_shows_page_one_on_f9_and_closes_on_space) {
  // pass_help is not used here, because the test walks through the help pages itself.
  start({});
  expect_text("zel_scr.hlp help page 0");
  press(key::f9);
  expect_text("zel_scr.hlp help page 1");
  EXPECT_FALSE(run->find("zel_scr.hlp help page 0"));
  press(key::escape);
  EXPECT_TRUE(run->find("zel_scr.hlp help page 1"));
  press(key::space);
  expect_text("zel_scr.hlp help page 0");
  EXPECT_FALSE(run->find("zel_scr.hlp help page 1"));
  press(key::escape);  // ESC does not leave the help either
  EXPECT_TRUE(run->find("zel_scr.hlp help page 0"));
  EXPECT_FALSE(run->find(report_keys));
  press(key::space);
  expect_text(report_keys);
  EXPECT_FALSE(run->find("zel_scr.hlp help page 0"));
  expect_running();
}

constexpr milliseconds print_time = 10000ms;

// zel_scr printing on a private print server's default queue.
class score_printing : public score_report {
 protected:
  void start_printing(print_server& server) {
    if (!server.unavailable().empty()) GTEST_SKIP() << server.unavailable();
    zel_fixtures::write_help(folder.path(), help_name);
    // These answers and the name must stay those behind report_with_question_1_right, or the
    // printed text no longer matches it.
    std::string codes(60, '0');
    codes[0] = '2';  // question 1's key
    zel_fixtures::write_score_file(folder.path(),
                                   {.name = "Ann Student", .codes = codes});
    folder.write_file("am_zel.dat", answer_key_file());
    session_options options;
    // The environment has to be set before the start: it is how the program comes to use the
    // private server and not the machine's own queues.
    options.extra_env = server.client_environment();
    start_program(options);
    pass_help();
  }
  // What reached the terminal since `from`.
  std::string output_since(size_t from) { return run->output().substr(from); }
};

TEST_F(score_printing, f9_shows_the_box_prints_the_report_and_gives_it_back) {
  print_server server;
  start_printing(server);
  const screen_image before = image();
  // The second round shows that F9 works again after a job and that the first one left no trace on
  // the screen.
  for (int round = 1; round <= 2; ++round) {
    // Sent without press, whose wait for a still screen could outlast the box.
    run->send_key(key::f9);
    // The box is in view while the report goes to the queue.
    expect_text("P R I N T I N G");
    EXPECT_EQ(run->find("P R I N T I N G"), (screen_position{21, 33}));
    EXPECT_EQ(run->cell(21, 33).attribute, 10);
    // Jobs are counted over the server's whole life, so round 2 waits for two of them, and the
    // printed text at the end is two reports in a row.
    ASSERT_TRUE(server.printer().wait_for_jobs(round, print_time));
    expect_settled(quiet);
    expect_gone("P R I N T I N G");
    EXPECT_EQ(image(), before) << run->dump();
  }
  EXPECT_EQ(server.printer().printed(),
            report_with_question_1_right + report_with_question_1_right);
  run->send_key(key::escape);
  expect_end(orderly_end);
}

struct refusal_case {
  const char* name;
  print_server_options options;
  const char* administer;  // run on the queue before F9, if any
  bool busy;               // another job keeps the queue printing
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name instead
// of its raw bytes.
void PrintTo(const refusal_case& c, std::ostream* out) {
  *out << c.name;
}

class queue_refusal : public score_printing,
                      public testing::WithParamInterface<refusal_case> {};

// The box tells why nothing is printed; only the Space bar leads back to
// the report, as it was.
TEST_P(queue_refusal, tells_the_student_and_prints_nothing) {
  const refusal_case& c = GetParam();
  print_server server(c.options);
  start_printing(server);
  // The queue is changed once the report is already shown, so the program can only learn of it by
  // asking afterwards.
  if (c.administer != nullptr) {
    ASSERT_EQ(server.administer(c.administer), 0);
  }
  int other_jobs = 0;
  if (c.busy) {
    // The printer is held before the other job goes in; otherwise that job could finish and leave
    // the queue idle before F9. State 4 is a queue at work on a job.
    server.printer().hold(true);
    ASSERT_TRUE(server.submit("another student's page\n"));
    ASSERT_EQ(server.wait_for_state(4, print_time), 4);
    other_jobs = 1;
  }
  const screen_image before = image();
  const size_t start = run->output().size();
  run->send_key(key::f9);
  expect_text(c.message);
  expect_settled(quiet);
  // The messages carry their own leading blanks, so short and long ones alike are found from
  // column 28.
  EXPECT_EQ(run->find(c.message), (screen_position{21, 28})) << run->dump();
  EXPECT_EQ(run->find("<Space Bar to Continue>"), (screen_position{22, 28}));
  EXPECT_EQ(run->cell(21, 30).attribute, 4);
  EXPECT_EQ(run->cell(22, 28).attribute, 4);
  // The printing box reached the terminal before the queue was asked.
  const std::string shown = output_since(start);
  // If the printing box was never written, find gives npos, the largest value, and the comparison
  // fails as it should.
  EXPECT_LT(shown.find("P R I N T I N G"), shown.find("<Space Bar"));
  press(key::escape);
  press(key::f9);
  EXPECT_TRUE(run->find(c.message));
  press(key::space);
  EXPECT_EQ(image(), before) << run->dump();
  // Checked while the printer is still held: the one connection allowed is the other student's
  // job.
  EXPECT_EQ(server.printer().connections(), other_jobs);
  server.printer().hold(false);
  if (c.busy) {
    // The other job is let through first, so that the search below covers all that was printed and
    // not an empty page.
    ASSERT_TRUE(server.printer().wait_for_jobs(1, print_time));
  }
  EXPECT_EQ(server.printer().printed().find("ZEL MATH"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    queues, queue_refusal,
    testing::Values(
        refusal_case{"no_default_queue",
                     {.default_queue = false},
                     nullptr,
                     false,
                     " PRINTER NOT SELECTED"},
        refusal_case{
            "stopped", {}, "cupsdisable", false, " PRINTER NOT SELECTED"},
        refusal_case{
            "not_accepting", {}, "cupsreject", false, " PRINTER NOT SELECTED"},
        refusal_case{"busy", {}, nullptr, true, "     PRINTER BUSY"},
        // The queue reads ready, but the server refuses the job itself.
        refusal_case{"job_refused",
                     {.refuse_jobs = true},
                     nullptr,
                     false,
                     " PRINTER NOT SELECTED"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(score_report, esc_ends_and_leaves_the_report_shown) {
  start({.name = "Ann Student"});
  pass_help();
  press(key::f1);  // no other key does anything
  expect_running();
  run->send_key(key::escape);
  expect_end(orderly_end);
  run->take_output(100ms);
  // Two blanks stand between label and name: the label with its own blank fills columns 2 to 10,
  // and the name starts at 12.
  EXPECT_TRUE(run->find("STUDENT:  Ann Student")) << run->dump();
  EXPECT_TRUE(run->find(report_keys));
}

// A name is data: its markup characters show as they are and colour nothing
// after them.
TEST_F(score_report, name_with_markup_characters_shows_literally) {
  start({.name = "A@B {C} D"});
  pass_help();
  // Finding all nine characters in a row shows that none was swallowed as markup; they fill
  // columns 12 to 20, the range checked next.
  EXPECT_EQ(run->find("A@B {C} D"), (screen_position{1, 12}));
  for (int c = 12; c < 21; ++c) EXPECT_EQ(run->cell(1, c).attribute, 3) << c;
  EXPECT_EQ(run->cell(3, 12).attribute, 7);
  EXPECT_EQ(run->cell(9, 3).attribute, 3);
  EXPECT_EQ(run->cell(8, 6).attribute, 7);
}

}  // namespace
