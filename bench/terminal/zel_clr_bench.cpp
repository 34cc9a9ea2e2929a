// zel_clr as a student at a terminal meets it: how soon the first screen is
// complete, how much one key costs on the line and how soon its effect shows,
// and how much memory the program takes. Prints the median of several runs
// beside each goal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <vector>

#include "temp_dir.h"
#include "terminal_session.h"

namespace {

using clock_type = std::chrono::steady_clock;

const milliseconds timeout(3000);
const milliseconds quiet(30);
constexpr int toggles_per_run = 10;

// The confirmation line's marks: No and Yes.
constexpr int mark_row = 22;
constexpr int mark_cols[] = {24, 36};

bool mark_at(const terminal_session& session, int choice) {
  return session.cell(mark_row, mark_cols[choice]).character == 'X' &&
         session.cell(mark_row, mark_cols[1 - choice]).character == ' ';
}

double ms_since(clock_type::time_point start, clock_type::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct samples {
  std::vector<double> start_ms, key_bytes, key_ms, rss_kib;
};

// One start of the program: its first screen, a run of Space presses, and
// 'n' to end it.
bool run_once(samples& out) {
  temp_dir dir;
  session_options options;
  options.working_dir = dir.path();
  auto started = clock_type::now();
  terminal_session session(program_path("zel_clr"), {"exec"}, options);
  if (!session.wait_until([&] { return mark_at(session, 0); }, timeout) ||
      !session.wait_settled(quiet, timeout)) {
    std::fprintf(stderr, "no confirmation line:\n%s", session.dump().c_str());
    return false;
  }
  out.start_ms.push_back(ms_since(started, session.last_output_time()));

  for (int toggle = 0; toggle < toggles_per_run; ++toggle) {
    int target = (toggle + 1) % 2;
    uint64_t before = session.bytes_received();
    auto sent = clock_type::now();
    session.send_key(key::space);
    if (!session.wait_until([&] { return mark_at(session, target); },
                            timeout)) {
      std::fprintf(stderr, "the mark did not move:\n%s",
                   session.dump().c_str());
      return false;
    }
    out.key_ms.push_back(ms_since(sent, clock_type::now()));
    session.wait_settled(quiet, timeout);
    out.key_bytes.push_back(double(session.bytes_received() - before));
  }

  session.send_text("n");
  exit_status status = session.wait_exit(timeout);
  if (!status.exited_with(157)) {
    std::fprintf(stderr, "zel_clr did not end with 157\n");
    return false;
  }
  out.rss_kib.push_back(double(session.peak_rss_kib()));
  return true;
}

void report(const char* what, double value, const char* unit, double goal) {
  std::printf("%-42s %9.3f %-4s goal <= %-6g %s\n", what, value, unit, goal,
              value <= goal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 15;
  if (runs < 1 || runs > 1000) {
    std::fprintf(stderr, "usage: %s [runs, 1 to 1000]\n", argv[0]);
    return 2;
  }
  if (!std::filesystem::exists(program_path("zel_clr"))) {
    std::fprintf(stderr, "%s is not built\n", program_path("zel_clr").c_str());
    return 1;
  }
  samples all;
  try {
    for (int run = 0; run < runs; ++run) {
      if (!run_once(all)) return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::printf("zel_clr, median of %d runs (%d keys each):\n", runs,
              toggles_per_run);
  report("start to complete first screen", median(all.start_ms), "ms", 15);
  report("bytes sent for one Space", median(all.key_bytes), "B", 64);
  report("key sent to screen updated", median(all.key_ms), "ms", 2);
  report("peak resident memory", median(all.rss_kib) / 1024, "MiB", 8);
  return 0;
}
