// zel-math --report, --csv and --print as a teacher runs them: the built
// launcher over a data folder of sample students, the CSV read back by
// Python's csv module, the paper taken from a private print server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "class_folder.h"
#include "print_server.h"
#include "program_test.h"

namespace {

using namespace class_fixture;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The limit handed to every wait on the print server below, and to the terminal session as its
// wait_limit.
constexpr auto print_time = 10000ms;

// Binary mode keeps CR LF and stray bytes as they are, which the CSV and PNG checks depend on. A
// file that cannot be opened reads as an empty string, not as an error.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Besides the program's own exit status, run() can leave 126 here when the child could not open
// its three files, and 127 when the program could not be started.
struct run_result {
  int status = -1;  // -1 when a signal ended it
  std::string out, err;
};

// A program without a terminal, its standard input from `input` (or
// /dev/null), `env` added to the test's environment, its output collected
// in files under `dir`.
run_result run(const std::vector<std::string>& argv, const fs::path& dir,
               const std::vector<std::string>& env = {},
               const fs::path& input = "/dev/null") {
  // Each run in the same directory truncates and reuses these two files, so their contents are
  // copied into the result before run() returns. A test can then keep one result while it makes
  // the next.
  const fs::path out = dir / "stdout", err = dir / "stderr";
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit, here and after a failed exec, ends the child without running the test program's exit
    // handlers or flushing its copied buffers a second time.
    if (in < 0 || o < 0 || e < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(o, STDOUT_FILENO);
    dup2(e, STDERR_FILENO);
    // putenv keeps the pointer it is given instead of copying the text. That works here because
    // `env` lives until execvp replaces the process. An entry whose name is already in the
    // environment replaces the old value.
    for (const std::string& entry : env) {
      putenv(const_cast<char*>(entry.c_str()));
    }
    // exec wants an array of char pointers closed by a null pointer. The pointers refer to the
    // strings in `argv`, which must stay alive and unchanged until the call.
    std::vector<char*> args;
    for (const std::string& a : argv) {
      args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    // Names without a slash, such as python3 or sh, are looked up along PATH; zel-math is given
    // with its directory. The call returns only when it fails, and the 127 after it is what makes
    // the probes for python3 see a missing program.
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  // The output files are read after this wait, when the child has written all it is going to
  // write.
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_bytes(out),
          file_bytes(err)};
}

// Lines of fields joined by the unit separator, as the Python helpers write
// them.
std::vector<std::vector<std::string>> unit_separated(const std::string& out) {
  // A record starts with one empty field and each separator opens another, so empty fields survive
  // at every place: "a", two separators and "b" give {"a", "", "b"}, and an empty line gives one
  // empty field. Every record therefore has a first field, on which of_kind relies.
  std::vector<std::vector<std::string>> records;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == '\x1f') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    records.push_back(fields);
  }
  return records;
}

// GoogleTest builds a new fixture object for each test, so every test has its own sample class and
// scratch directory and may add, rename or lock student folders without touching another test. A
// derived fixture that overrides SetUp must call this one to have the sample class.
class report_command : public testing::Test {
 protected:
  void SetUp() override { folder.add_sample_class(); }
  run_result zel_math(std::vector<std::string> arguments,
                      const std::vector<std::string>& env = {}) {
    // The launcher is started by its full path in the build directory, so an installed zel-math on
    // PATH cannot be tested by mistake. `arguments` is a copy, which is why it can be changed
    // here.
    arguments.insert(arguments.begin(), ZEL_BIN_DIR "/zel-math");
    return run(arguments, scratch.path(), env);
  }
  run_result report_of_class(const std::string& option,
                             const std::vector<std::string>& env = {}) {
    // Both folders are named on the command line, so neither the user's own data folder nor
    // another course can change the figures.
    return zel_math({"--home", folder.data().string(), "--course",
                     folder.course().string(), option},
                    env);
  }
  // The records of `csv` as Python's csv module reads them.
  std::vector<std::vector<std::string>> read_by_python(const std::string& csv) {
    const fs::path file = scratch / "report.csv";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Python opens it as standard input. Binary mode keeps the CR LF under test
    // unchanged.
    std::ofstream(file, std::ios::binary) << csv;
    const run_result r =
        run({"python3", ZEL_CSV_FIELDS}, scratch.path(), {}, file);
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning
    // records cannot do. After a failure the caller still compares whatever was read.
    EXPECT_EQ(r.status, 0) << r.err;
    return unit_separated(r.out);
  }

  class_folder folder;
  // Holds the captured output, the files passed to the helpers and the browser's profile, apart
  // from the class's data folder, where an extra entry could change the report.
  temp_dir scratch;
};

TEST_F(report_command, table_goes_to_standard_output) {
  const run_result r = report_of_class("--report");
  // The sample class has a student without a score file, one with a damaged score file and one
  // with a damaged history. These are rows or notes of the table, so the exit status is still 0
  // and standard error stays empty.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out.starts_with("ZEL MATH - Progress of every student in " +
                                folder.data().string() + "\n"))
      << r.out;
  // The leading newline in the pattern makes the match begin at the start of a line. Without
  // --wide the row is broken over three lines; the run below expects the same figures on a single
  // line.
  EXPECT_NE(r.out.find("\nbob     test2   Bob Testing   Test Mode in progress "
                       "       90:00  50:00\n"
                       "          19  14   4   0   0   0   0   18   69.2    "
                       "0.0    0.0      1    18\n"
                       "        18  2026-03-02 09:30\n"),
            std::string::npos)
      << r.out;
  const run_result wide =
      zel_math({"--home", folder.data().string(), "--course",
                folder.course().string(), "--report", "--wide"});
  EXPECT_EQ(wide.status, 0) << wide.err;
  EXPECT_NE(wide.out.find("\nbob     test2   Bob Testing   Test Mode in "
                          "progress        90:00  50:00        19  14   4   0 "
                          "  0   0   0   18   69.2    0.0    0.0      1    18 "
                          "     18  2026-03-02 09:30\n"),
            std::string::npos)
      << wide.out;
}

// A user who has not started the suite yet has no data folder: the class
// has no students, which the table says and the CSV's header alone shows.
TEST_F(report_command, a_class_without_students_yet_gives_an_empty_table) {
  // The directory named here is not created, so the launcher meets a path of which even the parent
  // is absent.
  const std::string xdg = "XDG_DATA_HOME=" + (scratch / "xdg").string();
  const run_result table = zel_math({"--report"}, {xdg});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("\nNo student folders.\n"), std::string::npos)
      << table.out;
  const run_result csv = zel_math({"--csv"}, {xdg});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_TRUE(csv.out.starts_with("\"folder\",\"course\",\"name\","))
      << csv.out;
  // The first CR LF is also the last two characters, so the output is the header record and
  // nothing else.
  EXPECT_EQ(csv.out.find("\r\n"), csv.out.size() - 2) << csv.out;
  // In the CSV form the notice goes to standard error, which keeps standard output pure CSV for
  // the program that reads it.
  EXPECT_EQ(csv.err, "zel-math: no student folders in " +
                         (scratch / "xdg/zel-math").string() + " yet\n");
  // Asking for a report must not create the data folder as a side effect.
  EXPECT_FALSE(fs::exists(scratch / "xdg"));
}

// Without --home, the data folder is the student's own under XDG_DATA_HOME.
TEST_F(report_command, without_home_reads_the_users_data_folder) {
  const fs::path xdg = scratch / "xdg";
  fs::create_directory(xdg);
  // The sample class is moved, not copied: nothing is left at folder.data(), so Eve's row can only
  // come from the folder under XDG_DATA_HOME.
  fs::rename(folder.data(), xdg / "zel-math");
  const run_result r =
      zel_math({"--report", "--course", folder.course().string()},
               {"XDG_DATA_HOME=" + xdg.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\neve     test2   Smith, \"Eve\""), std::string::npos)
      << r.out;
}

TEST_F(report_command, csv_reads_back_as_the_same_figures) {
  // Running an empty script shows that python3 exists and starts; a missing interpreter gives
  // status 127, and the test is skipped instead of failed.
  if (run({"python3", "-c", ""}, scratch.path()).status != 0) {
    GTEST_SKIP() << "no python3 to read the CSV back with its csv module";
  }
  const run_result r = report_of_class("--csv");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string& csv = r.out;
  // Every record ends in CR LF, and only there or inside quotes.
  ASSERT_TRUE(csv.ends_with("\r\n"));
  for (size_t at = csv.find('\n'); at != std::string::npos;
       at = csv.find('\n', at + 1)) {
    EXPECT_EQ(csv[at - 1], '\r') << at;
  }
  using record = std::vector<std::string>;
  // Each record has 22 fields, also for a folder without figures, whose cells are empty between
  // the course and the problem. Percentages are of a group's questions, not of those answered:
  // Bob's 14 and 4 right are 18 of the 26 in the first group, 69.2, and Dee's 9 are 34.6. Cy has 8
  // of 16 in the third group, 50.0, and keeps his figures beside the problem, since only his
  // history is damaged.
  const std::vector<record> expected = {
      {"folder",
       "course",
       "name",
       "course status",
       "time allowed",
       "time used",
       "questions answered",
       "Pre-Algebra correct",
       "Elementary Algebra correct",
       "Intermediate Algebra correct",
       "Coordinate Geometry correct",
       "Plane Geometry correct",
       "Trigonometry correct",
       "correct in all",
       "Pre-Algebra & Elementary Algebra percent",
       "Intermediate Algebra & Coordinate Geometry percent",
       "Plane Geometry & Trigonometry percent",
       "attempts",
       "best correct in all",
       "latest correct in all",
       "last activity",
       "problem"},
      {"ann",
       "test2",
       "Ann Fresh",
       "No options in progress",
       "60:00",
       "0:00",
       "0",
       "0",
       "0",
       "0",
       "0",
       "0",
       "0",
       "0",
       "0.0",
       "0.0",
       "0.0",
       "0",
       "-",
       "-",
       "2026-03-02 09:30",
       ""},
      {"bob",
       "test2",
       "Bob Testing",
       "Test Mode in progress",
       "90:00",
       "50:00",
       "19",
       "14",
       "4",
       "0",
       "0",
       "0",
       "0",
       "18",
       "69.2",
       "0.0",
       "0.0",
       "1",
       "18",
       "18",
       "2026-03-02 09:30",
       ""},
      {"cy",
       "test2",
       "Cy Done",
       "Test Mode completed",
       "60:00",
       "60:00",
       "60",
       "16",
       "10",
       "8",
       "10",
       "8",
       "0",
       "52",
       "100.0",
       "100.0",
       "50.0",
       "3",
       "55",
       "52",
       "2026-03-02 09:30",
       "the history of attempts is damaged: 1 line cannot be read, the rest "
       "is kept"},
      {"dee",
       "test2",
       "Dee Tutorial",
       "Tutorial Mode in progress",
       "60:00",
       "0:00",
       "10",
       "9",
       "0",
       "0",
       "0",
       "0",
       "0",
       "9",
       "34.6",
       "0.0",
       "0.0",
       "1",
       "9",
       "9",
       "2026-03-02 09:30",
       ""},
      {"eve",
       "test2",
       "Smith, \"Eve\"",
       "Tutorial Mode completed",
       "60:00",
       "39:26",
       "60",
       "16",
       "10",
       "8",
       "10",
       "8",
       "8",
       "60",
       "100.0",
       "100.0",
       "100.0",
       "1",
       "60",
       "60",
       "2026-03-02 09:30",
       ""},
      {"nofile", "-", "", "", "", "", "", "", "", "", "",
       "",       "",  "", "", "", "", "", "", "", "", "no score file"},
      {"zed", "test2",
       "",    "",
       "",    "",
       "",    "",
       "",    "",
       "",    "",
       "",    "",
       "",    "",
       "",    "",
       "",    "",
       "",    "the score file is damaged: it holds 30 of the 60 answer codes"},
  };
  EXPECT_EQ(read_by_python(csv), expected);
}

// Names that a spreadsheet would compute, in a folder whose name would be
// one too, come back as the text they are, after an apostrophe.
TEST_F(report_command, csv_names_that_look_like_formulas_stay_text) {
  if (run({"python3", "-c", ""}, scratch.path()).status != 0) {
    GTEST_SKIP() << "no python3 to read the CSV back with its csv module";
  }
  // The three students cover the folder and the name separately: in two both would be computed by
  // a spreadsheet, while "plus" is a harmless folder name that must come back without an
  // apostrophe.
  folder.add_student("=cmd", score_text("=1+1", 3600, 0, codes{}));
  folder.add_student("plus", score_text("+A1", 3600, 0, codes{}));
  folder.add_student("@at", score_text("-2+3", 3600, 0, codes{}));
  const run_result r = report_of_class("--csv");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::vector<std::string>> names;
  for (const auto& fields : read_by_python(r.out)) {
    // Field 0 is the folder and field 2 the name. The size check keeps a short record from being
    // read past its end; the header's pair is collected too and matches none of the expected ones.
    if (fields.size() > 2) names.push_back({fields[0], fields[2]});
  }
  // The first pair spells out its type because the loop deduces the type of the whole list from
  // it; the bare braces after it are converted to the same type.
  for (const std::vector<std::string>& expected :
       {std::vector<std::string>{"'=cmd", "'=1+1"}, {"plus", "'+A1"},
        {"'@at", "'-2+3"}}) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end())
        << expected[0];
  }
}

// A name line and a lock file that a student filled with terminal controls:
// the list shows them as characters, the name as the menu shows it.
TEST_F(report_command, list_shows_control_characters_instead_of_sending_them) {
  // The literal is split after \x9b because a hexadecimal escape takes in every hex digit that
  // follows, so the 1 would become part of the character. The lock text below is split for the
  // same reason.
  const std::string name = "\x1b]0;owned\x07\x1b[2J\x9b" "1mEve";
  const fs::path student =
      folder.add_student("mal", score_text(name, 3600, 0, codes{}));
  const int lock = open((student / ".lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(lock, 0);
  // Three fields separated by spaces, each with a control character: the process, the host and the
  // terminal. The list puts them in another order, with the host last.
  const std::string holder = "1\x1b[31m host\xc2\x9b" "2J /dev/pts/\x07\n";
  ASSERT_EQ(write(lock, holder.data(), holder.size()),
            static_cast<ssize_t>(holder.size()));
  // The test keeps the lock while zel-math runs, so the list finds the folder in use and has to
  // show the holder's text.
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  const run_result r = zel_math({"--home", folder.data().string(), "--list"});
  close(lock);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char c : r.out) {
    // Plain char may be signed, in which case the bytes of UTF-8 characters would be negative and
    // fail the comparison with 0x20. The loop lets bytes from 0x80 up pass, so the two-byte form
    // of the C1 control needs the check of its own that follows.
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || c == '\t' || c == '\n') << int(byte);
  }
  EXPECT_EQ(r.out.find("\xc2\x9b"), std::string::npos);  // the C1 CSI
  // Escape, bell and the byte 0x9B as the PC's characters.
  EXPECT_NE(r.out.find("mal\ttest2\t" + student.string() +
                       "\t\u2190]0;owned\u2022\u2190[2J\u00a21mEve\t"
                       "No options in progress\topen (process 1?[31m on "
                       "/dev/pts/? at host?2J)\n"),
            std::string::npos)
      << r.out;
}

// Status 1 goes with a data folder that cannot be read, status 2 with a command line that makes no
// sense. An argument that is exactly "DATA" stands for the sample class's data folder.
struct refusal {
  const char* label;
  std::vector<std::string> arguments;
  int status;
  const char* message;
};

// report_command is already a testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class refused_command : public report_command,
                        public testing::WithParamInterface<refusal> {};

TEST_P(refused_command, says_why_and_reports_nothing) {
  std::vector<std::string> arguments = GetParam().arguments;
  // The parameters are built before any fixture exists, so the path of the temporary data folder
  // can be filled in only here, in a copy of the list.
  for (std::string& a : arguments) {
    if (a == "DATA") a = folder.data().string();
  }
  const run_result r = zel_math(arguments);
  EXPECT_EQ(r.status, GetParam().status);
  // Output sent to a file or a pipe must not receive a half report or the message, so standard
  // output stays empty and the message is compared whole.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, GetParam().message);
}

// A missing folder named with --home is an error, unlike the user's own data folder that does not
// exist yet, which counts as an empty class. The labels become part of the test names, so they
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    command_lines, refused_command,
    testing::Values(
        refusal{"no_data_folder",
                {"--home", "/nonexistent/class", "--report"},
                1,
                "zel-math: cannot read the data folder /nonexistent/class: "
                "No such file or directory\n"},
        refusal{"one_student",
                {"--home", "DATA", "--csv", "--student", "bob"},
                2,
                "zel-math: --csv takes only --home and --course (see zel-math "
                "--help)\n"},
        // --course names the one course to print; a length of the test is
        // no business of the report.
        refusal{"minutes",
                {"--print", "--minutes", "30"},
                2,
                "zel-math: --print takes only --home and --course (see "
                "zel-math --help)\n"},
        refusal{"questions_without_csv",
                {"--report", "--questions"},
                2,
                "zel-math: --questions goes with --csv (see zel-math "
                "--help)\n"},
        refusal{"page_of_one_student",
                {"--html", "page.html", "--student", "bob"},
                2,
                "zel-math: --html takes only --home and --course (see "
                "zel-math --help)\n"},
        refusal{"page_without_a_file",
                {"--html="},
                2,
                "zel-math: --html needs a file (see zel-math --help)\n"},
        refusal{"two_forms",
                {"--report", "--csv"},
                2,
                "zel-math: only one of --list, --history, --report, --csv, "
                "--print, --html, --init-class, --help and --version at a time "
                "(see zel-math --help)\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// The table on paper, line for line as on the screen, through the default
// queue of a private print server.
TEST_F(report_command, print_sends_the_table_to_the_default_queue) {
  print_server server;
  if (!server.unavailable().empty()) GTEST_SKIP() << server.unavailable();
  // The server's client environment is what directs the launcher to the private server instead of
  // the machine's own printers.
  const run_result r = report_of_class("--print", server.client_environment());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // The command can end before the job has reached the printer, so the paper is compared after the
  // job has arrived.
  ASSERT_TRUE(server.printer().wait_for_jobs(1, print_time));
  // The expected text comes from a second run over the unchanged class, which ties the paper to
  // the screen's table without repeating the table here.
  EXPECT_EQ(server.printer().printed(), report_of_class("--report").out);
}

// A teacher at a terminal: zel-math's class report commands run in a
// pseudo-terminal over the sample class.
class report_at_a_terminal : public program_test {
 protected:
  report_at_a_terminal() : program_test("zel-math", "") {
    course_tables = false;
    wait_limit = print_time;
  }
  void SetUp() override { students.add_sample_class(); }

  class_folder students;
};

// Asking the queue brings up no screen, so nothing but the report's own
// words reaches the terminal.
TEST_F(report_at_a_terminal, print_leaves_the_terminal_as_it_is) {
  print_server server;
  if (!server.unavailable().empty()) GTEST_SKIP() << server.unavailable();
  session_options options;
  options.extra_env = server.client_environment();
  // No --course is given: this test looks at the exit status, the terminal and the arrival of a
  // job, not at the figures on the paper.
  start_program({"zel-math", "--home", students.data().string(), "--print"},
                options);
  // The output is examined after the program has ended, so a late message would be caught as well.
  expect_end(0);
  EXPECT_EQ(run->output(), "");
  EXPECT_TRUE(server.printer().wait_for_jobs(1, print_time));
}

// One state of the print queue and the message it must give. The state is made up of the options
// the server starts with, a command run on the queue, and a job that keeps it occupied.
struct queue_case {
  const char* label;
  print_server_options options;
  const char* administer;  // run on the queue first, if any
  bool busy;               // another job keeps the queue printing
  const char* message;
};

// GoogleTest finds this function by its name and prints the case with it. Otherwise it would dump
// the struct's raw bytes, pointers included, which say nothing and can differ from run to run.
void PrintTo(const queue_case& c, std::ostream* out) {
  *out << c.label;
}

class print_refused : public report_command,
                      public testing::WithParamInterface<queue_case> {};

// As the score report does: a queue that cannot take the report is told,
// with exit status 1, and nothing is printed.
TEST_P(print_refused, says_why_and_prints_nothing) {
  const queue_case& c = GetParam();
  print_server server(c.options);
  if (!server.unavailable().empty()) GTEST_SKIP() << server.unavailable();
  if (c.administer != nullptr) {
    ASSERT_EQ(server.administer(c.administer), 0);
  }
  if (c.busy) {
    // The printer is held before the other job is submitted, so that job cannot finish early.
    // Waiting for the state makes sure that the queue is already printing when the report is sent;
    // otherwise the launcher might still find it idle.
    server.printer().hold(true);
    ASSERT_TRUE(server.submit("another class's page\n"));
    ASSERT_EQ(server.wait_for_state(4, print_time), 4);
  }
  const run_result r = report_of_class("--print", server.client_environment());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, c.message);
  // The hold must end before the wait below, since the other class's page cannot be finished while
  // the printer is held.
  server.printer().hold(false);
  if (c.busy) {
    ASSERT_TRUE(server.printer().wait_for_jobs(1, print_time));
  }
  // Every report begins with "ZEL MATH" and the other class's page does not contain it, so the
  // same check serves an empty paper and one that carries that page.
  EXPECT_EQ(server.printer().printed().find("ZEL MATH"), std::string::npos);
}

// Shared by three cases: no default queue, a stopped queue and one that rejects jobs all get the
// same words.
constexpr const char* not_selected =
    "zel-math: printer not selected: there is no default print queue, or it "
    "takes no jobs\n";

// Options that a case does not name keep their defaults. In the last case the queue itself is in
// order and the refusal comes with the job, hence a message of its own.
INSTANTIATE_TEST_SUITE_P(
    queues, print_refused,
    testing::Values(
        queue_case{"no_default_queue",
                   {.default_queue = false},
                   nullptr,
                   false,
                   not_selected},
        queue_case{"stopped", {}, "cupsdisable", false, not_selected},
        queue_case{"not_accepting", {}, "cupsreject", false, not_selected},
        queue_case{"busy",
                   {},
                   nullptr,
                   true,
                   "zel-math: printer busy: the default print queue is "
                   "printing; try again when it is done\n"},
        queue_case{"job_refused",
                   {.refuse_jobs = true},
                   nullptr,
                   false,
                   "zel-math: the default print queue refused the report\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// The class of the page: the sample class and a student whose name is
// markup, 10 minutes left, questions 59 and 60 wrong and 7 skipped.
class class_page_command : public report_command {
 protected:
  void SetUp() override {
    // The sample class has to come first: the page's totals below are those of the sample students
    // and Fay together.
    report_command::SetUp();
    codes fay{};
    for (int q = 1; q <= 60; ++q) fay[q - 1] = key_of(q);
    // key % 5 + 1 is another choice from 1 to 5 for any key: question 59 has key 5 (E) and gets 1
    // (A), question 60 has key 1 (F) and gets 2 (G). Cy gives the same two answers, which is why
    // the page shows "A (2)" and "G (2)".
    fay[58] = key_of(59) % 5 + 1;
    fay[59] = key_of(60) % 5 + 1;
    fay[6] = 9;
    // 600 seconds left of 3600 give the 50:00 used that the page must show. With one question
    // skipped and two wrong, Fay has 59 answered and 57 right.
    folder.add_student("fay", score_text("<b>Fay & \"Jo\"</b>", 600, 4, fay));
  }
  run_result write_page(const fs::path& page) {
    // The time zone is fixed, so a local time on the page does not depend on the machine that runs
    // the test.
    return zel_math({"--home", folder.data().string(), "--course",
                     folder.course().string(), "--html", page.string()},
                    {"TZ=UTC"});
  }
  // Chromium without a screen, a profile of its own and nothing fetched in
  // the background; empty `out` when it is not installed.
  run_result chromium(std::vector<std::string> arguments) {
    const fs::path profile = scratch / "chromium-profile";
    // timeout stops a browser that hangs after 120 seconds and returns a status other than 0, so
    // the test fails instead of blocking the whole run.
    std::vector<std::string> argv = {"timeout",
                                     "120",
                                     "chromium",
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile.string()};
    // Chromium refuses to start as root with its sandbox on, and test containers often run as
    // root.
    if (geteuid() == 0) argv.push_back("--no-sandbox");
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // With HOME in the scratch directory, files the browser keeps outside its profile stay away
    // from the user's own.
    return run(argv, scratch.path(), {"HOME=" + scratch.path().string()});
  }
  // The facts the page shows, as page_facts.py reads them from `html`.
  std::vector<std::vector<std::string>> facts(const std::string& html,
                                              const char* option = nullptr) {
    const fs::path file = scratch / "facts-input.html";
    // The HTML reaches the helper as standard input, so the same code can read a page as written
    // or the DOM that Chromium prints.
    std::ofstream(file, std::ios::binary) << html;
    std::vector<std::string> argv = {"python3", ZEL_PAGE_FACTS};
    if (option != nullptr) argv.push_back(option);
    const run_result r = run(argv, scratch.path(), {}, file);
    EXPECT_EQ(r.status, 0) << r.err;
    return unit_separated(r.out);
  }
  bool have(const char* command) {
    // `command -v` is built into the shell and so needs sh; it gives status 0 when the name is
    // found. The name is pasted into the shell's command line, so it must be a plain word.
    return run({"sh", "-c", std::string("command -v ") + command},
               scratch.path())
               .status == 0;
  }
};

using fact = std::vector<std::string>;

// Keeps the facts in the order of the page, so the comparisons below also check the order of
// students, topics and questions.
std::vector<fact> of_kind(const std::vector<fact>& facts, const char* kind) {
  std::vector<fact> out;
  for (const fact& f : facts) {
    if (f[0] == kind) out.push_back(f);
  }
  return out;
}

// The page as Chromium builds it: every student with the hand-counted
// figures, the markup name as text, the topics and the questions most missed
// first, and nothing loaded from anywhere.
TEST_F(class_page_command, chromium_shows_every_student_and_the_counts) {
  if (!have("chromium"))
    GTEST_SKIP() << "no chromium (Debian package chromium)";
  if (!have("python3")) GTEST_SKIP() << "no python3 to read the page's DOM";
  const fs::path page = scratch / "class.html";
  const run_result written = write_page(page);
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  // A file URL needs an absolute path. Chromium prints the document after building it, so the
  // facts come from what a browser makes of the page, not from the text as written.
  const run_result dom = chromium({"--dump-dom", "file://" + page.string()});
  ASSERT_EQ(dom.status, 0) << dom.err;
  const std::vector<fact> seen = facts(dom.out);

  const std::vector<fact> students = {
      // Folder, name, status, time used, answered, attempts, the latest and
      // the best correct: Cy's two kept attempts had 30 and 55 right.
      {"student", "ann", "Ann Fresh", "No options in progress", "0:00", "0",
       "0", "-", "-"},
      {"student", "bob", "Bob Testing", "Test Mode in progress", "50:00", "19",
       "1", "18", "18"},
      {"student", "cy", "Cy Done", "Test Mode completed", "60:00", "60", "3",
       "52", "55"},
      {"student", "dee", "Dee Tutorial", "Tutorial Mode in progress", "0:00",
       "10", "1", "9", "9"},
      {"student", "eve", "Smith, \"Eve\"", "Tutorial Mode completed", "39:26",
       "60", "1", "60", "60"},
      {"student", "fay", "<b>Fay & \"Jo\"</b>", "Test Mode completed", "50:00",
       "59", "1", "57", "57"},
      {"problem", "nofile", "no score file"},
      {"problem", "zed",
       "the score file is damaged: it holds 30 of the 60 answer codes"},
  };
  std::vector<fact> rows = of_kind(seen, "student");
  const std::vector<fact> problems = of_kind(seen, "problem");
  // Students and problems are put one after the other: the order inside each kind is checked, but
  // not how the two kinds are mixed on the page. Cy appears as a student, as his score file is
  // whole.
  rows.insert(rows.end(), problems.begin(), problems.end());
  EXPECT_EQ(rows, students);

  // Pre-Algebra: 74 answers, 70 right; Trigonometry: Cy, Eve and Fay 8
  // answers each, 0, 8 and 6 right.
  const std::vector<fact> topics = {
      {"topic", "Pre-Algebra", "95% (70 of 74)"},
      {"topic", "Elementary Algebra", "100% (34 of 34)"},
      {"topic", "Intermediate Algebra", "100% (24 of 24)"},
      {"topic", "Coordinate Geometry", "100% (30 of 30)"},
      {"topic", "Plane Geometry", "100% (24 of 24)"},
      {"topic", "Trigonometry", "58% (14 of 24)"},
  };
  // A skipped question counts among a topic's answers, unlike in a student's own count.
  // Pre-Algebra's 74 are 16 each for Bob, Cy, Eve and Fay and 10 for Dee, with Bob's and Fay's
  // skips included; the 70 right are 14, 16, 16, 15 and 9. The share is rounded: 94.6 shows as 95%
  // and 58.3 as 58%.
  EXPECT_EQ(of_kind(seen, "topic"), topics);

  const std::vector<fact> questions = of_kind(seen, "question");
  ASSERT_EQ(questions.size(), 60u);
  const std::vector<fact> most_missed = {
      {"question", "59", "Trigonometry", "2 of 3", "0", "E", "A (2)"},
      {"question", "60", "Trigonometry", "2 of 3", "0", "F", "G (2)"},
      {"question", "1", "Pre-Algebra", "1 of 5", "0", "B", "C (1)"},
      {"question", "3", "Pre-Algebra", "1 of 5", "0", "D", "E (1)"},
      {"question", "5", "Pre-Algebra", "1 of 5", "1", "A", "-"},
      {"question", "7", "Pre-Algebra", "1 of 5", "1", "C", "-"},
      {"question", "53", "Trigonometry", "1 of 3", "0", "D", "E (1)"},
  };
  // The order goes by the number of misses, not their share, and then by question number: question
  // 1, missed by 1 of 5, stands before question 53, missed by 1 of 3. A skip is a miss without a
  // wrong choice, so questions 5 and 7 show "-" at the end.
  EXPECT_EQ(std::vector<fact>(questions.begin(), questions.begin() + 7),
            most_missed);
  // Twelve questions have a miss: 59 and 60 twice, then 1, 3, 5, 7 and 53 to 58 once. Index 12 is
  // therefore the first question nobody missed, and the numbering starts again at the lowest.
  EXPECT_EQ(questions[12],
            (fact{"question", "2", "Pre-Algebra", "0 of 5", "0", "H", "-"}));

  // Ann is the one student with a sound score file and no answers; the folders without usable
  // figures are listed as problems instead.
  EXPECT_EQ(of_kind(seen, "waiting"),
            (std::vector<fact>{{"waiting", "Ann Fresh", "ann"}}));
  EXPECT_EQ(of_kind(seen, "outside"), std::vector<fact>{});
}

// The page as written parses without a single error by html5lib's parser,
// the algorithm browsers follow, for the class and for an empty one.
TEST_F(class_page_command, page_is_valid_html) {
  if (!have("python3")) GTEST_SKIP() << "no python3 to check the page";
  // This folder exists and is empty. A path that does not exist would be refused by --home and
  // give no page to check.
  const fs::path empty_data = scratch / "empty-class";
  fs::create_directory(empty_data);
  const fs::path page = scratch / "class.html";
  for (const fs::path& data : {folder.data(), empty_data}) {
    const run_result written =
        zel_math({"--home", data.string(), "--course", folder.course().string(),
                  "--html", page.string()});
    ASSERT_EQ(written.status, 0) << written.err;
    const fs::path input = scratch / "page-input.html";
    // The second pass finds the copy of the first page still there; without overwrite_existing the
    // copy would throw. Both passes also write to the same page path, so the launcher has to
    // replace an earlier page.
    fs::copy_file(page, input, fs::copy_options::overwrite_existing);
    const run_result check = run({"python3", ZEL_PAGE_FACTS, "--validate"},
                                 scratch.path(), {}, input);
    // The helper returns 77 when html5lib is not installed, which is kept apart from a page that
    // fails the check.
    if (check.status == 77) {
      GTEST_SKIP() << "no html5lib (Debian package python3-html5lib)";
    }
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "") << data;
  }
}

// Chromium draws the page on a wide screen and on a phone; the pictures are
// kept beside the test's output for a look (docs/ holds one).
TEST_F(class_page_command, chromium_draws_the_page) {
  if (!have("chromium"))
    GTEST_SKIP() << "no chromium (Debian package chromium)";
  const fs::path page = scratch / "class.html";
  ASSERT_EQ(write_page(page).status, 0);
  const std::pair<const char*, const char*> screens[] = {
      {"1200,2600", "class-page.png"}, {"390,4200", "class-page-phone.png"}};
  for (const auto& [size, name] : screens) {
    // The pictures go outside the scratch directory, so they are still there when the test has
    // ended.
    const fs::path shot = fs::path(ZEL_PAGE_SHOTS) / name;
    fs::create_directories(shot.parent_path());
    // A picture left from an earlier run would pass the checks below even if Chromium drew nothing
    // this time.
    fs::remove(shot);
    const run_result r =
        chromium({"--hide-scrollbars", std::string("--window-size=") + size,
                  "--screenshot=" + shot.string(), "file://" + page.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string png = file_bytes(shot);
    ASSERT_GT(png.size(), 24u) << shot;
    // A PNG file starts with one byte that is not text, followed by the letters PNG, hence
    // position 1. The size check before it also makes sure that the position exists.
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
}

// The question CSV, counted by hand for the sample class.
TEST_F(report_command, csv_by_question_counts_every_choice) {
  if (run({"python3", "-c", ""}, scratch.path()).status != 0) {
    GTEST_SKIP() << "no python3 to read the CSV back with its csv module";
  }
  const run_result r =
      zel_math({"--home", folder.data().string(), "--csv", "--questions",
                "--course", folder.course().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto records = read_by_python(r.out);
  // The header and 60 questions: with the header at index 0, a record's index is its question
  // number.
  ASSERT_EQ(records.size(), 61u);
  using record = std::vector<std::string>;
  EXPECT_EQ(records[0],
            (record{"question", "topic", "correct choice", "A or F", "B or G",
                    "C or H", "D or J", "E or K", "skipped", "not answered",
                    "missed", "wrong choice taken most"}));
  // Bob, Cy and Eve took the right B, Dee took C, and Ann has not answered. Ann's missing answer
  // is counted in its own column and not as a miss.
  EXPECT_EQ(records[1], (record{"1", "Pre-Algebra", "B", "0", "3", "1", "0",
                                "0", "0", "1", "1", "C"}));
  // Bob's skip counts as skipped and as missed, but no wrong choice was taken, so the last field
  // is empty where the page shows "-".
  EXPECT_EQ(records[5], (record{"5", "Pre-Algebra", "A", "3", "0", "0", "0",
                                "0", "1", "1", "1", ""}));
  // Cy took H, Eve the right G.
  EXPECT_EQ(records[56], (record{"56", "Trigonometry", "G", "0", "1", "1", "0",
                                 "0", "0", "3", "1", "H"}));
  // The choice columns go by position, whatever letters the question shows: Eve's right F is
  // counted under "A or F" and Cy's G under "B or G". Ann, Bob and Dee did not get this far, hence
  // 3 not answered.
  EXPECT_EQ(records[60], (record{"60", "Trigonometry", "F", "1", "1", "0", "0",
                                 "0", "0", "3", "1", "G"}));
}

}  // namespace
