// The report of every student: the figures of each student folder, the
// table, the CSV as a spreadsheet reads it, and the folders it cannot use.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "class_folder.h"
#include "class_page.h"
#include "course_questions.h"
#include "progress_table.h"
#include "question_analysis.h"
#include "student_progress.h"
#include "utf8_text.h"

namespace {

using namespace class_fixture;
namespace fs = std::filesystem;

// A report without a course: every student's row says so.
bool no_key(const std::string&, answer_key_table&, std::string& problem) {
  problem = "no course";
  return false;
}

// The class counted against its course's own answer key.
std::vector<student_progress> read_class(const class_folder& folder) {
  answer_key_table key{};
  std::vector<student_progress> students;
  std::string problem;
  EXPECT_TRUE(read_course_key(folder.course(), key, problem)) << problem;
  EXPECT_TRUE(read_class_progress(
      folder.data(),
      [&](const std::string&, answer_key_table& k, std::string&) {
        k = key;
        return true;
      },
      students, problem))
      << problem;
  return students;
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void expect_table(const std::vector<std::string>& table,
                  const std::vector<std::string>& expected) {
  ASSERT_EQ(table.size(), expected.size());
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i], expected[i]);
}

// --wide: one line a student, every column side by side.
TEST(class_report, wide_table_shows_every_folder_with_hand_counted_figures) {
  class_folder folder;
  folder.add_sample_class();
  const std::vector<std::string> expected = {
      "ZEL MATH - Progress of every student in " + folder.data().string(),
      "",
      "FOLDER  COURSE  NAME          STATUS                     ALLOWED   USED "
      " "
      "ANSWERED  PA  EA  IA  CG  PG  TR  ALL   G1 %   G2 %   G3 %  TRIES  "
      "BEST  LATEST       LAST ACTIVE",
      "ann     test2   Ann Fresh     No options in progress       60:00   0:00 "
      " "
      "       0   0   0   0   0   0   0    0    0.0    0.0    0.0      0  "
      "   -       -  2026-03-02 09:30",
      "bob     test2   Bob Testing   Test Mode in progress        90:00  50:00 "
      " "
      "      19  14   4   0   0   0   0   18   69.2    0.0    0.0      1  "
      "  18      18  2026-03-02 09:30",
      "cy      test2   Cy Done       Test Mode completed          60:00  60:00 "
      " "
      "      60  16  10   8  10   8   0   52  100.0  100.0   50.0      3  "
      "  55      52  2026-03-02 09:30",
      "dee     test2   Dee Tutorial  Tutorial Mode in progress    60:00   0:00 "
      " "
      "      10   9   0   0   0   0   0    9   34.6    0.0    0.0      1  "
      "   9       9  2026-03-02 09:30",
      "eve     test2   Smith, \"Eve\"  Tutorial Mode completed      60:00  "
      "39:26  "
      "      60  16  10   8  10   8   8   60  100.0  100.0  100.0      1  "
      "  60      60  2026-03-02 09:30",
      "nofile  -       no score file",
      "zed     test2   the score file is damaged: it holds 30 of the 60 answer "
      "codes",
      "",
      "cy: the history of attempts is damaged: 1 line cannot be read, the "
      "rest is kept",
      "",
      "ALLOWED: the test's time for the student, 60:00 unless given more;",
      "  USED: minutes and seconds used of it",
      "Correct answers by topic: PA Pre-Algebra, EA Elementary Algebra,",
      "  IA Intermediate Algebra, CG Coordinate Geometry, PG Plane Geometry,",
      "  TR Trigonometry; ALL: correct answers of the 60 questions",
      "Per cent correct by group: G1 Pre-Algebra & Elementary Algebra,",
      "  G2 Intermediate Algebra & Coordinate Geometry,",
      "  G3 Plane Geometry & Trigonometry",
      "TRIES: attempts kept in the history and the one in the score file;",
      "  BEST, LATEST: their correct answers in all; LAST ACTIVE: the last "
      "work",
  };
  expect_table(progress_table(folder.data().string(), read_class(folder),
                              table_layout::wide),
               expected);
}

// The table in 80 columns: the same figures, each student's row broken
// where the next column would pass the paper's width, the lines after the
// first indented, the headings broken alike.
TEST(class_report, table_fits_80_columns) {
  class_folder folder;
  folder.add_sample_class();
  const std::vector<std::string> table =
      progress_table(folder.data().string(), read_class(folder));
  const std::vector<std::string> expected = {
      "ZEL MATH - Progress of every student in " + folder.data().string(),
      "",
      "FOLDER  COURSE  NAME          STATUS                     ALLOWED   USED",
      "    ANSWERED  PA  EA  IA  CG  PG  TR  ALL   G1 %   G2 %   G3 %  TRIES  "
      "BEST",
      "    LATEST       LAST ACTIVE",
      "ann     test2   Ann Fresh     No options in progress       60:00   0:00",
      "           0   0   0   0   0   0   0    0    0.0    0.0    0.0      0   "
      "  -",
      "         -  2026-03-02 09:30",
      "bob     test2   Bob Testing   Test Mode in progress        90:00  50:00",
      "          19  14   4   0   0   0   0   18   69.2    0.0    0.0      1   "
      " 18",
      "        18  2026-03-02 09:30",
      "cy      test2   Cy Done       Test Mode completed          60:00  60:00",
      "          60  16  10   8  10   8   0   52  100.0  100.0   50.0      3   "
      " 55",
      "        52  2026-03-02 09:30",
      "dee     test2   Dee Tutorial  Tutorial Mode in progress    60:00   0:00",
      "          10   9   0   0   0   0   0    9   34.6    0.0    0.0      1   "
      "  9",
      "         9  2026-03-02 09:30",
      "eve     test2   Smith, \"Eve\"  Tutorial Mode completed      60:00  "
      "39:26",
      "          60  16  10   8  10   8   8   60  100.0  100.0  100.0      1   "
      " 60",
      "        60  2026-03-02 09:30",
      "nofile  -       no score file",
      "zed     test2   the score file is damaged: it holds 30 of the 60 answer "
      "codes",
      "",
      "cy: the history of attempts is damaged: 1 line cannot be read, the rest "
      "is kept",
      "",
      "ALLOWED: the test's time for the student, 60:00 unless given more;",
      "  USED: minutes and seconds used of it",
      "Correct answers by topic: PA Pre-Algebra, EA Elementary Algebra,",
      "  IA Intermediate Algebra, CG Coordinate Geometry, PG Plane Geometry,",
      "  TR Trigonometry; ALL: correct answers of the 60 questions",
      "Per cent correct by group: G1 Pre-Algebra & Elementary Algebra,",
      "  G2 Intermediate Algebra & Coordinate Geometry,",
      "  G3 Plane Geometry & Trigonometry",
      "TRIES: attempts kept in the history and the one in the score file;",
      "  BEST, LATEST: their correct answers in all; LAST ACTIVE: the last "
      "work",
  };
  expect_table(table, expected);
  for (const std::string& line : table) {
    EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST(class_report, csv_fields_are_quoted_with_quotes_doubled) {
  EXPECT_EQ(csv_field("Smith, \"Eve\""), "\"Smith, \"\"Eve\"\"\"");
  EXPECT_EQ(csv_field(""), "\"\"");
  EXPECT_EQ(csv_field("two\r\nlines"), "\"two\r\nlines\"");
}

// What a spreadsheet would take as a formula stays text after an
// apostrophe; the same characters later in a field are left alone.
TEST(class_report, csv_fields_a_spreadsheet_would_compute_are_kept_text) {
  const struct {
    const char* value;
    const char* field;
  } cases[] = {
      {"=1+1", "\"'=1+1\""},
      {"+SUM(A1:A9)", "\"'+SUM(A1:A9)\""},
      {"-2+3", "\"'-2+3\""},
      {"@cmd", "\"'@cmd\""},
      {"\t=1", "\"'\t=1\""},
      {"\r=1", "\"'\r=1\""},
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"Ann = 1", "\"Ann = 1\""},
      {"A-1", "\"A-1\""},
      {" =1", "\" =1\""},
      {"'quoted", "\"'quoted\""},
      {"69.2", "\"69.2\""},
      {"-", "\"-\""},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_field(c.value), c.field) << c.value;
}

// A folder that holds no student: no folders at all, and a plain file.
TEST(class_report, empty_data_folder_says_so) {
  class_folder folder;
  std::ofstream(folder.data() / "notes.txt") << "not a student";
  const std::vector<student_progress> students = read_class(folder);
  EXPECT_TRUE(students.empty());
  const std::vector<std::string> table =
      progress_table(folder.data().string(), students);
  EXPECT_NE(std::find(table.begin(), table.end(), "No student folders."),
            table.end());
}

TEST(class_report, missing_data_folder_is_a_problem) {
  std::vector<student_progress> students;
  std::string problem;
  EXPECT_FALSE(read_class_progress("/nonexistent/zel", no_key,
                                   students, problem));
  EXPECT_NE(problem.find("/nonexistent/zel"), std::string::npos) << problem;
}

// A student's name as the menu shows it: the PC's characters, and control
// codes as the PC's symbols, never as codes reaching the terminal.
TEST(class_report, names_show_in_the_pcs_characters) {
  class_folder folder;
  folder.add_student("pc", score_text("Ren\x82 \x1b[2J", 3600, 0, codes{}));
  const std::vector<student_progress> students = read_class(folder);
  const std::string line = progress_table("", students, table_layout::wide)[3];
  EXPECT_NE(line.find("Ren\u00e9 \u2190[2J"), std::string::npos) << line;
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
}

struct damage {
  const char* label;
  std::string score_bytes;
  const char* problem;
};

class damaged_score_file : public testing::TestWithParam<damage> {};

TEST_P(damaged_score_file, gives_its_row_and_the_others_still_show) {
  class_folder folder;
  folder.add_student("a", score_text("Fine", 3600, 0, codes{}));
  folder.add_student("b", GetParam().score_bytes);
  folder.add_student("c", score_text("Fine too", 3600, 0, codes{}));
  const std::vector<student_progress> students = read_class(folder);
  ASSERT_EQ(students.size(), 3u);
  EXPECT_EQ(students[0].problem, "");
  EXPECT_EQ(students[1].problem, GetParam().problem);
  EXPECT_EQ(students[2].name, "Fine too");
}

const std::string fresh = score_text("Name", 3600, 0, codes{});

INSTANTIATE_TEST_SUITE_P(
    forms, damaged_score_file,
    testing::Values(
        damage{"empty", "\x1a", "the score file is empty"},
        damage{"name_only", "Name\r\n",
               "the score file is damaged: it ends before the answer codes"},
        damage{"no_reserved_field", "Name\r\n3600\r\n3600\r\n0",
               "the score file is damaged: it ends before the answer codes"},
        damage{"codes_cut_short", fresh.substr(0, fresh.size() - 1),
               "the score file is damaged: it holds 59 of the 60 answer "
               "codes"},
        damage{"status_no_program_writes", score_text("N", 3600, 7, codes{}),
               "the score file is damaged: its course status 7 is unknown"},
        damage{"time_beyond_the_hour", score_text("N", 4000, 1, codes{}),
               "the score file is damaged: its time left of 4000 seconds "
               "is impossible"},
        damage{"negative_time", score_text("N", -5, 1, codes{}),
               "the score file is damaged: its time left of -5 seconds "
               "is impossible"}),
    [](const auto& info) { return std::string(info.param.label); });

// Files that are not the student's own plain score file: none of them is
// read, and a pipe does not hold the report up.
TEST(class_report, score_file_must_be_the_students_own_plain_file) {
  class_folder folder;
  const fs::path elsewhere = folder.data().parent_path() / "elsewhere.dat";
  std::ofstream(elsewhere, std::ios::binary) << fresh;
  fs::create_symlink(elsewhere, folder.add_student("link", "") / "sm_zel.dat");
  fs::create_directory(folder.add_student("dir", "") / "sm_zel.dat");
  ASSERT_EQ(
      mkfifo((folder.add_student("pipe", "") / "sm_zel.dat").c_str(), 0600), 0);

  const std::vector<student_progress> students = read_class(folder);
  ASSERT_EQ(students.size(), 3u);
  EXPECT_EQ(students[0].problem, "the score file is not a plain file");
  EXPECT_EQ(students[1].problem,
            "the score file is a link, not the student's own");
  EXPECT_EQ(students[2].problem, "the score file is not a plain file");
}

// What a student's folder holds in the answer key's place counts for
// nothing: a forged key, a link to another user's file, a stale link or no
// key at all. The course's own key is taken, and a link in its place in the
// course is refused.
TEST(class_report, answers_count_against_the_courses_key_alone) {
  class_folder folder;
  folder.add_sample_class();
  const std::vector<std::string> honest =
      progress_table(folder.data().string(), read_class(folder));
  // A key that makes every answer of the class correct, and a secret whose
  // digits would show through the counts.
  const fs::path forged = folder.data().parent_path() / "forged.dat";
  std::ofstream(forged, std::ios::binary)
      << "ZEL MATH ANSWER KEY\r\n"
      << std::string(60, '1') << std::string(60, '1');
  const fs::path secret = folder.data().parent_path() / "secret";
  std::ofstream(secret, std::ios::binary) << "root:$6$4242\n";
  int n = 0;
  for (const auto& entry : fs::directory_iterator(folder.data())) {
    const fs::path key = entry.path() / "am_zel.dat";
    fs::remove(key);
    switch (n++ % 4) {
      case 0:
        fs::create_symlink(forged, key);
        break;
      case 1:
        fs::create_symlink(secret, key);
        break;
      case 2:
        fs::create_symlink(folder.data() / "gone", key);
        break;
      default:
        break;  // none
    }
  }
  EXPECT_EQ(progress_table(folder.data().string(), read_class(folder)), honest);

  const fs::path course_key = folder.course() / "am_zel.dat";
  fs::rename(course_key, folder.course() / "real_key.dat");
  fs::create_symlink(secret, course_key);
  answer_key_table key{};
  std::string problem;
  EXPECT_FALSE(read_course_key(folder.course(), key, problem));
  EXPECT_EQ(problem,
            "the answer key of the course is a link, not the "
            "course's own file");
}

// The first student's problem as a user without rights reads the class:
// the folders open to all, the score files as they are.
std::string first_problem_as_nobody(const fs::path& data) {
  const fs::path root = data.parent_path();
  fs::permissions(root, fs::perms(0755));
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_symlink()) continue;
    if (entry.is_directory()) fs::permissions(entry.path(), fs::perms(0755));
    if (entry.is_regular_file() && (entry.status().permissions() &
                                    fs::perms::owner_read) != fs::perms::none) {
      fs::permissions(entry.path(), fs::perms(0644));
    }
  }
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    constexpr uid_t nobody = 65534;
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
    std::vector<student_progress> students;
    std::string problem;
    read_class_progress(data, no_key, students, problem);
    const std::string text =
        students.empty() ? "no student: " + problem : students[0].problem;
    const ssize_t sent = ::write(pipe_fds[1], text.data(), text.size());
    ::_exit(sent == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  ::close(pipe_fds[1]);
  std::string text;
  char block[256];
  for (ssize_t got; (got = ::read(pipe_fds[0], block, sizeof block)) > 0;) {
    text.append(block, static_cast<size_t>(got));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0
             ? text
             : "the reader as nobody failed: " + text;
}

TEST(class_report, unreadable_score_file_says_why) {
  class_folder folder;
  const fs::path student = folder.add_student("locked", fresh);
  fs::permissions(student / "sm_zel.dat", fs::perms::none);
  const std::string expected =
      "the score file cannot be opened: Permission denied";
  if (geteuid() == 0) {
    // Root reads every file: the class is read as a user without rights.
    EXPECT_EQ(first_problem_as_nobody(folder.data()), expected);
    return;
  }
  const std::vector<student_progress> students = read_class(folder);
  EXPECT_EQ(students[0].problem, expected);
}

// The report only reads: with a student at work (the launcher's lock held),
// it neither waits nor changes, creates or locks anything.
TEST(class_report, reads_while_a_student_works_and_writes_nothing) {
  class_folder folder;
  folder.add_sample_class();
  const fs::path bob = folder.data() / "bob";
  const int lock = ::open((bob / ".lock").c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const std::string before = file_bytes(bob / "sm_zel.dat");
  const auto written = fs::last_write_time(bob / "sm_zel.dat");
  std::vector<fs::path> files_before;
  for (const auto& entry : fs::recursive_directory_iterator(folder.data())) {
    files_before.push_back(entry.path());
  }

  const std::vector<student_progress> students = read_class(folder);
  EXPECT_EQ(students[1].name, "Bob Testing");

  EXPECT_EQ(file_bytes(bob / "sm_zel.dat"), before);
  EXPECT_EQ(fs::last_write_time(bob / "sm_zel.dat"), written);
  std::vector<fs::path> files_after;
  for (const auto& entry : fs::recursive_directory_iterator(folder.data())) {
    files_after.push_back(entry.path());
  }
  std::sort(files_before.begin(), files_before.end());
  std::sort(files_after.begin(), files_after.end());
  EXPECT_EQ(files_after, files_before);
  ::close(lock);
}

course_questions course_of(const class_folder& folder) {
  course_questions course;
  std::string problem;
  EXPECT_TRUE(read_course_questions(folder.course(), course, problem))
      << problem;
  return course;
}

// The sample class question by question, counted by hand: Ann has answered
// nothing, Bob 1-20 with 3 wrong and 5 skipped, Cy all with 53-60 wrong,
// Dee 1-10 with 1 wrong, Eve all right; the damaged and missing score files
// count nowhere.
TEST(class_report, questions_are_counted_choice_by_choice) {
  class_folder folder;
  folder.add_sample_class();
  const std::vector<question_count_row> rows =
      count_questions(read_class(folder), course_of(folder));
  ASSERT_EQ(rows.size(), 60u);
  struct expected_row {
    int question;
    std::array<int, 6> choices;
    int skips, unanswered, missed, wrong_most;
  };
  const expected_row expected[] = {
      {1, {0, 0, 3, 1, 0, 0}, 0, 1, 1, 3},   // Dee took 3, the key is 2
      {3, {0, 0, 0, 0, 3, 1}, 0, 1, 1, 5},   // Bob took 5, the key is 4
      {5, {0, 3, 0, 0, 0, 0}, 1, 1, 1, 0},   // Bob skipped
      {11, {0, 0, 3, 0, 0, 0}, 0, 2, 0, 0},  // Dee had stopped
      {53, {0, 0, 0, 0, 1, 1}, 0, 3, 1, 5},  // Cy wrong
  };
  for (const expected_row& e : expected) {
    const question_count_row& row = rows[e.question - 1];
    EXPECT_EQ(row.question, e.question);
    EXPECT_EQ(row.topic, topic_of(e.question));
    EXPECT_EQ(row.key, key_of(e.question));
    EXPECT_EQ(row.letter_set, letter_set_of(e.question));
    EXPECT_EQ(row.choices, e.choices) << e.question;
    EXPECT_EQ(row.skips, e.skips) << e.question;
    EXPECT_EQ(row.unanswered, e.unanswered) << e.question;
    EXPECT_EQ(row.missed(), e.missed) << e.question;
    EXPECT_EQ(row.most_taken_wrong_choice(), e.wrong_most) << e.question;
  }
  // Trigonometry: Cy and Eve answered all 8, only Eve right.
  const auto shares = class_topic_shares(rows);
  EXPECT_EQ(shares[6].right, 8);
  EXPECT_EQ(shares[6].answered, 16);
  // Pre-Algebra: Bob 16 answers with 14 right, Cy and Eve 16 right, Dee 10
  // with 9 right.
  EXPECT_EQ(shares[1].right, 55);
  EXPECT_EQ(shares[1].answered, 58);
  const auto order = most_missed_first(rows);
  std::vector<int> first;
  for (int i = 0; i < 12; ++i) first.push_back(order[i].question);
  EXPECT_EQ(first,
            (std::vector<int>{1, 3, 5, 53, 54, 55, 56, 57, 58, 59, 60, 2}));
}

// The letters the questions show: the banks' letter sets, and A to E for a
// bank the course lacks.
TEST(class_report, choices_carry_the_letters_of_their_question) {
  class_folder folder;
  course_questions course = course_of(folder);
  EXPECT_EQ(choice_letter(course.letter_set[1], 3), "H");  // question 2
  EXPECT_EQ(choice_letter(course.letter_set[2], 3), "C");
  EXPECT_EQ(choice_letter(course.letter_set[3], 5), "K");
  EXPECT_EQ(choice_letter(0, 0), "-");
  fs::remove(folder.course() / "zelm02.dat");
  course = course_of(folder);
  EXPECT_EQ(course.letter_set[15], 0);  // question 16 of the missing bank
  EXPECT_EQ(course.letter_set[29], 0);
  EXPECT_EQ(course.letter_set[31], 1);  // question 32 of bank 3
}

TEST(class_report, bank_letter_sets_follow_the_record_lengths) {
  // Records of 2, 1 and 3 lines; the line of a record's question text is not
  // a header.
  std::string bank = "     2  1  3  0\nBANK\n";
  bank += "  1  0  0  2  1  0  0  0  1  1\n                           1\n";
  bank += "  0  0  0  2  2  0  0  0  1  0\n";
  bank += "  2  0  0  2  3  0  0  0  1  1\nA\nB\n";
  const std::array<int, 15> sets = bank_letter_sets(bank);
  EXPECT_EQ(sets[0], 1);
  EXPECT_EQ(sets[1], 0);
  EXPECT_EQ(sets[2], 1);
  EXPECT_EQ(sets[3], 0);
  // A damaged length line adds up without overflow.
  EXPECT_EQ(bank_letter_sets("   999999999999999999999999999999999\n")[0], 0);
}

struct html_case {
  const char* label;
  std::string text;
  std::string html;
};

class html_escape : public testing::TestWithParam<html_case> {};

TEST_P(html_escape, shows_text_as_text) {
  EXPECT_EQ(html_text(GetParam().text), GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(
    texts, html_escape,
    testing::Values(
        html_case{
            "markup", "<script>a & 'b' \"c\"</script>",
            "&lt;script&gt;a &amp; &#39;b&#39; &quot;c&quot;&lt;/script&gt;"},
        html_case{"utf8_kept", "Ren\u00e9 \u2190 \U0001F600",
                  "Ren\u00e9 \u2190 \U0001F600"},
        html_case{"controls", "a\x1b[2J\x7f", "a\uFFFD[2J\uFFFD"},
        html_case{"lone_bytes", "\x82x\xC3", "\uFFFDx\uFFFD"},
        html_case{"overlong_and_surrogate", "\xC0\xAF\xED\xA0\x80",
                  "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(class_report, page_of_an_empty_class_says_so) {
  class_folder folder;
  const std::string page =
      class_page(folder.data().string(), {}, course_of(folder), 0);
  EXPECT_NE(page.find("the class is empty"), std::string::npos);
  EXPECT_EQ(page.find("<table"), std::string::npos);
  EXPECT_TRUE(page.ends_with("</html>\n"));
}

// Nothing of a name reaches the page as markup, and nothing the page needs
// comes from elsewhere.
TEST(class_report, page_escapes_every_name_and_is_self_contained) {
  class_folder folder;
  folder.add_sample_class();
  folder.add_student("<i>x&y",
                     score_text("<b>Al & \"Jo\"</b>", 3600, 0, codes{}));
  const std::string page = class_page(
      folder.data().string(), read_class(folder), course_of(folder), 0);
  EXPECT_NE(page.find("&lt;b&gt;Al &amp; &quot;Jo&quot;&lt;/b&gt;"),
            std::string::npos);
  EXPECT_NE(page.find("&lt;i&gt;x&amp;y"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  for (const char* outside :
       {"http:", "https:", "<script", "<link", "<img", "@import", "url("}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
}

}  // namespace
