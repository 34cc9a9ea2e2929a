// The edges of a session as a student meets them, in a pseudo-terminal:
// how soon a lone ESC takes effect compared with a letter, and how soon a
// menu key shows the child's first screen on a terminal that never answers
// the start-up questions.
//
//   edges_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures.h"
#include "temp_dir.h"
#include "terminal_session.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

constexpr milliseconds timeout = 5s;

// zel_clr's name field (the confirmation answered "y"), where a letter is
// echoed and ESC ends the program.
struct name_field {
  temp_dir folder;
  std::unique_ptr<terminal_session> run;

  name_field() {
    folder.write_file("sm_zel.dat",
                      zel_fixtures::score_text(zel_fixtures::score_record{}));
    session_options options;
    options.working_dir = folder.path();
    run = std::make_unique<terminal_session>(
        program_path("zel_clr"), std::vector<std::string>{"exec"}, options);
    if (!run->wait_until([&] { return run->cell(22, 24).character == 'X'; },
                         timeout)) {
      throw std::runtime_error("no confirmation line");
    }
    run->send_text("y");
    if (!run->wait_for_text("Enter Student Name:", timeout) ||
        !run->wait_settled(20ms, timeout)) {
      throw std::runtime_error("no name field");
    }
  }
};

double seconds_since(steady::time_point start) {
  return std::chrono::duration<double>(steady::now() - start).count();
}

// A letter typed into the name field until it shows.
void letter_to_screen(benchmark::State& state) {
  name_field field;
  terminal_session& run = *field.run;
  int typed = 0;
  for (auto _ : state) {
    if (typed == 20) {  // the field holds 21 letters before it is full
      state.PauseTiming();
      for (; typed > 0; --typed) run.send_key(key::backspace);
      run.wait_settled(20ms, timeout);
      state.ResumeTiming();
    }
    const auto start = steady::now();
    run.send_text("a");
    ++typed;
    if (!run.wait_until(
            [&] { return run.cell(22, 37 + typed).character == 'a'; },
            timeout)) {
      state.SkipWithError("the letter did not show");
      break;
    }
    state.SetIterationTime(seconds_since(start));
  }
}
BENCHMARK(letter_to_screen)->UseManualTime()->Unit(benchmark::kMillisecond);

// ESC in the name field until the program has ended, its last screen sent.
void escape_to_screen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto field = std::make_unique<name_field>();
    state.ResumeTiming();
    const auto start = steady::now();
    field->run->send_key(key::escape);
    if (!field->run->wait_exit(timeout).exited_with(157)) {
      state.SkipWithError("ESC did not end the program");
      break;
    }
    state.SetIterationTime(seconds_since(start));
    state.PauseTiming();
    field.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(escape_to_screen)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// zel_ret on a terminal that answers nothing; "a" starts zel_tst, whose
// first screen is its help page. Space and ESC end the test again.
void menu_key_to_child_screen(benchmark::State& state) {
  temp_dir folder;
  zel_fixtures::write_course(folder.path(), "zel_tst.hlp", {});
  zel_fixtures::write_help(folder.path(), "menu1.hlp");
  session_options options;
  options.working_dir = folder.path();
  options.answers = terminal_answers::nothing;
  terminal_session run(program_path("zel_ret"), {}, options);
  if (!run.wait_for_text("<F1> HELP", timeout)) {
    state.SkipWithError("no menu");
    return;
  }
  run.wait_settled(20ms, timeout);
  for (auto _ : state) {
    const auto start = steady::now();
    run.send_text("a");
    if (!run.wait_for_text("zel_tst.hlp help page 0", timeout)) {
      state.SkipWithError("no help page");
      break;
    }
    state.SetIterationTime(seconds_since(start));
    state.PauseTiming();
    run.send_key(key::space);
    run.wait_for_text(zel_fixtures::question_text(1), timeout);
    run.send_key(key::escape);
    run.wait_for_text("Test Mode in progress", timeout);
    run.wait_settled(20ms, timeout);
    state.ResumeTiming();
  }
}
BENCHMARK(menu_key_to_child_screen)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
