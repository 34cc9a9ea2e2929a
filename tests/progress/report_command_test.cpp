// zel-math --report, --csv and --print as a teacher runs them: the built
// launcher over a data folder of sample students, the CSV read back by
// Python's csv module, the paper taken from a private print server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "class_folder.h"
#include "print_server.h"
#include "terminal_session.h"

namespace {

using namespace class_fixture;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto print_time = 10000ms;

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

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
  const fs::path out = dir / "stdout", err = dir / "stderr";
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || o < 0 || e < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(o, STDOUT_FILENO);
    dup2(e, STDERR_FILENO);
    for (const std::string& entry : env) {
      putenv(const_cast<char*>(entry.c_str()));
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
      args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_bytes(out),
          file_bytes(err)};
}

class report_command : public testing::Test {
 protected:
  void SetUp() override { folder.add_sample_class(); }
  run_result zel_math(std::vector<std::string> arguments,
                      const std::vector<std::string>& env = {}) {
    arguments.insert(arguments.begin(), ZEL_BIN_DIR "/zel-math");
    return run(arguments, scratch.path(), env);
  }
  run_result report_of_class(const std::string& option,
                             const std::vector<std::string>& env = {}) {
    return zel_math({"--home", folder.data().string(), option}, env);
  }
  // The records of `csv` as Python's csv module reads them.
  std::vector<std::vector<std::string>> read_by_python(const std::string& csv) {
    const fs::path file = scratch / "report.csv";
    std::ofstream(file, std::ios::binary) << csv;
    const run_result r =
        run({"python3", ZEL_CSV_FIELDS}, scratch.path(), {}, file);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<std::string>> records;
    std::istringstream lines(r.out);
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

  class_folder folder;
  temp_dir scratch;
};

TEST_F(report_command, table_goes_to_standard_output) {
  const run_result r = report_of_class("--report");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out.starts_with("ZEL MATH - Progress of every student in " +
                                folder.data().string() + "\n"))
      << r.out;
  EXPECT_NE(r.out.find("\nbob     Bob Testing   Test Mode in progress      "
                       "20:00        19  14   4   0   0   0   0   18   69.2"
                       "    0.0    0.0\n"),
            std::string::npos)
      << r.out;
}

// Without --home, the data folder is the student's own under XDG_DATA_HOME.
TEST_F(report_command, without_home_reads_the_users_data_folder) {
  const fs::path xdg = scratch / "xdg";
  fs::create_directory(xdg);
  fs::rename(folder.data(), xdg / "zel-math");
  const run_result r =
      zel_math({"--report"}, {"XDG_DATA_HOME=" + xdg.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\neve     Smith, \"Eve\""), std::string::npos) << r.out;
}

TEST_F(report_command, csv_reads_back_as_the_same_figures) {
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
  const std::vector<record> expected = {
      {"folder", "name", "course status", "time used", "questions answered",
       "Pre-Algebra correct", "Elementary Algebra correct",
       "Intermediate Algebra correct", "Coordinate Geometry correct",
       "Plane Geometry correct", "Trigonometry correct", "correct in all",
       "Pre-Algebra & Elementary Algebra percent",
       "Intermediate Algebra & Coordinate Geometry percent",
       "Plane Geometry & Trigonometry percent", "problem"},
      {"ann", "Ann Fresh", "No options in progress", "0:00", "0", "0", "0", "0",
       "0", "0", "0", "0", "0.0", "0.0", "0.0", ""},
      {"bob", "Bob Testing", "Test Mode in progress", "20:00", "19", "14", "4",
       "0", "0", "0", "0", "18", "69.2", "0.0", "0.0", ""},
      {"cy", "Cy Done", "Test Mode completed", "60:00", "60", "16", "10", "8",
       "10", "8", "0", "52", "100.0", "100.0", "50.0", ""},
      {"dee", "Dee Tutorial", "Tutorial Mode in progress", "0:00", "10", "9",
       "0", "0", "0", "0", "0", "9", "34.6", "0.0", "0.0", ""},
      {"eve", "Smith, \"Eve\"", "Tutorial Mode completed", "39:26", "60", "16",
       "10", "8", "10", "8", "8", "60", "100.0", "100.0", "100.0", ""},
      {"nofile", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
       "no score file"},
      {"zed", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
       "the score file is damaged: it holds 30 of the 60 answer codes"},
  };
  EXPECT_EQ(read_by_python(csv), expected);
}

struct refusal {
  const char* label;
  std::vector<std::string> arguments;
  int status;
  const char* message;
};

class refused_command : public report_command,
                        public testing::WithParamInterface<refusal> {};

TEST_P(refused_command, says_why_and_reports_nothing) {
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& a : arguments) {
    if (a == "DATA") a = folder.data().string();
  }
  const run_result r = zel_math(arguments);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, GetParam().message);
}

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
                "zel-math: --csv takes only --home (see zel-math --help)\n"},
        refusal{"a_course",
                {"--print", "--course", "DATA"},
                2,
                "zel-math: --print takes only --home (see zel-math --help)\n"},
        refusal{"two_forms",
                {"--report", "--csv"},
                2,
                "zel-math: only one of --list, --report, --csv, --print, "
                "--help and --version at a time (see zel-math --help)\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// The table on paper, line for line as on the screen, through the default
// queue of a private print server.
TEST_F(report_command, print_sends_the_table_to_the_default_queue) {
  print_server server;
  if (!server.unavailable().empty()) GTEST_SKIP() << server.unavailable();
  const run_result r = report_of_class("--print", server.client_environment());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  ASSERT_TRUE(server.printer().wait_for_jobs(1, print_time));
  EXPECT_EQ(server.printer().printed(), report_of_class("--report").out);
}

// A teacher at a terminal: asking the queue brings up no screen, so nothing
// but the report's own words reaches the terminal.
TEST_F(report_command, print_leaves_the_terminal_as_it_is) {
  print_server server;
  if (!server.unavailable().empty()) GTEST_SKIP() << server.unavailable();
  session_options options;
  options.extra_env = server.client_environment();
  terminal_session teacher(
      ZEL_BIN_DIR "/zel-math",
      {"zel-math", "--home", folder.data().string(), "--print"}, options);
  EXPECT_TRUE(teacher.wait_exit(print_time).exited_with(0));
  EXPECT_EQ(teacher.output(), "");
  EXPECT_TRUE(server.printer().wait_for_jobs(1, print_time));
}

struct queue_case {
  const char* label;
  print_server_options options;
  const char* administer;  // run on the queue first, if any
  bool busy;               // another job keeps the queue printing
  const char* message;
};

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
    server.printer().hold(true);
    ASSERT_TRUE(server.submit("another class's page\n"));
    ASSERT_EQ(server.wait_for_state(4, print_time), 4);
  }
  const run_result r = report_of_class("--print", server.client_environment());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, c.message);
  server.printer().hold(false);
  if (c.busy) {
    ASSERT_TRUE(server.printer().wait_for_jobs(1, print_time));
  }
  EXPECT_EQ(server.printer().printed().find("ZEL MATH"), std::string::npos);
}

constexpr const char* not_selected =
    "zel-math: printer not selected: there is no default print queue, or it "
    "takes no jobs\n";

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

}  // namespace
