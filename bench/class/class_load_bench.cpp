// class_load_bench [students] [questions] [think ms] [page every ms]: the
// build installed into a temporary prefix, a class of student accounts
// logging in through a private sshd at once and answering the test's
// questions, the teacher writing the page meanwhile; the figures on
// standard output, every fault on standard error. Exit status 0 when every
// answer, clock and page held, 1 when not, 77 when the run cannot be made.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "class_load.h"
#include "installed_suite.h"

int main(int argc, char** argv) {
  class_load_options options;
  auto argument = [&](int at, int fallback) {
    return argc > at ? std::atoi(argv[at]) : fallback;
  };
  options.students = argument(1, 30);
  options.questions = argument(2, 60);
  options.think = std::chrono::milliseconds(argument(3, 200));
  options.page_every = std::chrono::milliseconds(argument(4, 2000));
  if (options.students < 1 || options.questions < 1 || options.questions > 60) {
    std::fprintf(stderr, "usage: class_load_bench [students] [1-60 questions]"
                         " [think ms] [page every ms]\n");
    return 2;
  }
  installed_suite suite;
  std::filesystem::permissions(suite.root.path(),
                               std::filesystem::perms(0755));
  options.prefix = suite.prefix();
  options.work = suite.root / "load";
  const class_load_result r = run_class_load(options);
  if (!r.skipped.empty()) {
    std::fprintf(stderr, "class_load_bench: %s\n", r.skipped.c_str());
    return 77;
  }
  std::printf("students %d, questions %d each, %lld ms to think, the page "
              "every %lld ms\n",
              options.students, options.questions,
              static_cast<long long>(options.think.count()),
              static_cast<long long>(options.page_every.count()));
  std::printf("run: %.1f s\n", r.run_seconds);
  std::printf("answers: %zu; key to next question: median %.3f s, 95%% %.3f s, "
              "largest %.3f s\n",
              r.answer_seconds.size(), quantile(r.answer_seconds, 0.5),
              quantile(r.answer_seconds, 0.95),
              quantile(r.answer_seconds, 1.0));
  std::printf("page: %zu writes of %ld bytes; median %.3f s, largest %.3f s\n",
              r.page_seconds.size(), r.page_bytes,
              quantile(r.page_seconds, 0.5), quantile(r.page_seconds, 1.0));
  std::printf("page read %d times, %d of them unfinished\n", r.page_reads,
              r.torn_page_reads);
  std::printf("largest clock error: %.1f s\n", r.largest_clock_error);
  for (const std::string& fault : r.faults) {
    std::fprintf(stderr, "fault: %s\n", fault.c_str());
  }
  std::printf("faults: %zu\n", r.faults.size());
  return r.faults.empty() ? 0 : 1;
}
