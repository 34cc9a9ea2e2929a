// The cost of starting a program: fork, exec, the dynamic loader with every
// library the program needs, and its end. zel-math --version and zel_scr
// without a terminal (its display check ends it) do next to nothing else,
// so the figures are what the libraries cost at each start. Then the time
// from starting the menu in a terminal to its whole first screen, on a
// terminal that answers what it is asked and on one that never answers.
// Prints the medians of several runs; `start_bench DIR` times the programs
// of DIR (an older build, to compare).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "fixtures.h"
#include "temp_dir.h"
#include "terminal_session.h"

namespace {

using clock_type = std::chrono::steady_clock;
constexpr int runs = 200;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Milliseconds from fork to the end of `path` with `arguments`, output
// thrown away.
double run_once(const std::string& path, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), path);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = clock_type::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return std::chrono::duration<double, std::milli>(clock_type::now() - start)
      .count();
}

// Milliseconds from starting zel_ret in a terminal that gives `answers` to
// its menu's keys line on screen; -1 when it does not come.
double first_screen(const std::string& path, terminal_answers answers) {
  temp_dir folder;
  zel_fixtures::write_course(folder.path(), "zel_tst.hlp", {});
  zel_fixtures::write_help(folder.path(), "menu1.hlp");
  zel_fixtures::write_course_tables(folder.path());
  session_options options;
  options.working_dir = folder.path();
  options.answers = answers;
  const auto start = clock_type::now();
  terminal_session menu(path, {}, options);
  if (!menu.wait_for_text("<F1> HELP", milliseconds(5000))) return -1;
  return std::chrono::duration<double, std::milli>(clock_type::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string bin = argc > 1 ? argv[1] : ZEL_BIN_DIR;
  const struct {
    const char* program;
    std::vector<std::string> arguments;
  } cases[] = {{"zel-math", {"--version"}}, {"zel_scr", {}}, {"zel_menu", {}}};
  for (const auto& c : cases) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
      times.push_back(run_once(bin + "/" + c.program, c.arguments));
    }
    std::printf("%-10s start to end: %.2f ms (median of %d)\n", c.program,
                median(times), runs);
  }
  const struct {
    const char* terminal;
    terminal_answers answers;
  } terminals[] = {{"answering", terminal_answers::as_libvterm},
                   {"silent", terminal_answers::nothing}};
  constexpr int screen_runs = 50;
  for (const auto& c : terminals) {
    std::vector<double> times;
    for (int i = 0; i < screen_runs; ++i) {
      const double ms = first_screen(bin + "/zel_ret", c.answers);
      if (ms < 0) {
        std::printf("zel_ret showed no menu on the %s terminal\n", c.terminal);
        return 1;
      }
      times.push_back(ms);
    }
    std::printf("zel_ret    first screen, %s terminal: %.2f ms (median of %d)\n",
                c.terminal, median(times), screen_runs);
  }
}
