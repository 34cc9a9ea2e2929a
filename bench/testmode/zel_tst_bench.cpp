// zel_tst waiting on a question: what it costs while the student thinks, and
// how fast the screen follows a key. Each run works in a fresh course folder.
//
//   testmode_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.h"
#include "temp_dir.h"
#include "terminal_session.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

constexpr milliseconds start_timeout = 10s;
constexpr auto idle_period = 10s;

// CPU time the process has used, in nanoseconds (its one thread's run time).
double cpu_ns(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double run_ns = 0;
  if (!(in >> run_ns)) throw std::runtime_error("no schedstat");
  return run_ns;
}

// Peak resident memory (VmHWM) in KiB.
long peak_kib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      long kib = 0;
      fields >> kib;
      return kib;
    }
  }
  throw std::runtime_error("no VmHWM");
}

// A zel_tst on question 1 of a fresh score file.
struct waiting_test {
  temp_dir folder;
  std::unique_ptr<terminal_session> run;

  waiting_test() {
    zel_fixtures::write_course(folder.path(), "zel_tst.hlp", {});
    session_options options;
    options.working_dir = folder.path();
    run = std::make_unique<terminal_session>(
        program_path("zel_tst"), std::vector<std::string>{}, options);
    if (!run->wait_for_text("help page 0", start_timeout)) {
      throw std::runtime_error("no help page");
    }
    run->send_key(key::space);
    if (!run->wait_for_text(zel_fixtures::question_text(1), start_timeout)) {
      throw std::runtime_error("no question");
    }
  }
};

// Keeps every terminal drained for `period`, as a terminal would.
void drain_for(std::vector<std::unique_ptr<waiting_test>>& tests,
               steady::duration period) {
  const auto end = steady::now() + period;
  while (steady::now() < end) {
    for (auto& test : tests) test->run->take_output(0ms);
    std::this_thread::sleep_for(5ms);
  }
}

void waiting_processes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<waiting_test>> tests;
    for (int i = 0; i < count; ++i) {
      tests.push_back(std::make_unique<waiting_test>());
    }
    drain_for(tests, 1s);  // every clock has drawn once more
    std::vector<double> before;
    for (auto& test : tests) before.push_back(cpu_ns(test->run->pid()));
    state.ResumeTiming();
    const auto start = steady::now();
    drain_for(tests, idle_period);
    const double seconds =
        std::chrono::duration<double>(steady::now() - start).count();
    state.PauseTiming();
    double used_ns = 0;
    std::vector<long> peaks;
    for (size_t i = 0; i < tests.size(); ++i) {
      used_ns += cpu_ns(tests[i]->run->pid()) - before[i];
      peaks.push_back(peak_kib(tests[i]->run->pid()));
    }
    std::sort(peaks.begin(), peaks.end());
    state.counters["cpu_percent_of_core"] = used_ns / 1e9 / seconds * 100;
    state.counters["cpu_us_per_process_second"] =
        used_ns / 1e3 / seconds / count;
    state.counters["peak_kib_max"] = static_cast<double>(peaks.back());
    state.counters["peak_kib_median"] =
        static_cast<double>(peaks[peaks.size() / 2]);
    tests.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(waiting_processes)
    ->Arg(1)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Key sent to screen showing its effect, as the terminal sees it (the time
// through the pseudo-terminal and the terminal emulation included).
template <typename Step>
void key_latency(benchmark::State& state, Step step) {
  waiting_test test;
  int i = 0;
  for (auto _ : state) {
    const auto start = steady::now();
    if (!step(*test.run, i++)) {
      state.SkipWithError("the screen did not change");
      break;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(steady::now() - start).count());
  }
}

// The mark moves one place right, wrapping after E back to SKIP.
void mark_move(benchmark::State& state) {
  key_latency(state, [](terminal_session& run, int i) {
    const int col = 3 + 7 * ((i + 1) % 6);
    run.send_key(key::right);
    return run.wait_until([&] { return run.cell(22, col).character == 'X'; },
                          2s);
  });
}
BENCHMARK(mark_move)->UseManualTime()->Unit(benchmark::kMillisecond);

// Question 1 answered shows question 2; F3 brings question 1 back.
void question_change(benchmark::State& state) {
  key_latency(state, [](terminal_session& run, int i) {
    const bool forward = i % 2 == 0;
    if (forward) {
      run.send_text("a");
    } else {
      run.send_key(key::f3);
    }
    const std::string text = zel_fixtures::question_text(forward ? 2 : 1);
    return run.wait_until([&] { return run.find(text).has_value(); }, 2s);
  });
}
BENCHMARK(question_change)->UseManualTime()->Unit(benchmark::kMillisecond);

// How late after the turn of the second the display shows the new time: the
// program sleeps between the seconds and must wake on the turn.
void clock_tick_lag(benchmark::State& state) {
  waiting_test test;
  terminal_session& run = *test.run;
  double worst_ms = 0;
  for (auto _ : state) {
    const std::string shown = run.row_text(2).substr(56, 5);
    if (!run.wait_until([&] { return run.row_text(2).substr(56, 5) != shown; },
                        2s)) {
      state.SkipWithError("the clock did not change");
      break;
    }
    // Both clocks are CLOCK_MONOTONIC: the lag is the time past its second.
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         steady::now().time_since_epoch())
                         .count();
    const double lag_ms = static_cast<double>(now % 1'000'000) / 1000;
    worst_ms = std::max(worst_ms, lag_ms);
    state.SetIterationTime(lag_ms / 1000);
  }
  state.counters["worst_lag_ms"] = worst_ms;
}
BENCHMARK(clock_tick_lag)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
