// A class on one server, shorter than the benchmark's: a few students log in
// through SSH at once and answer a few questions while their teacher writes
// the page every second. Every answer and every clock is kept, and the page
// is never found half written.
#include "class_load.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "installed_suite.h"

namespace {

using namespace std::chrono_literals;

TEST(class_load, students_through_ssh_while_the_teacher_writes_the_page) {
  installed_suite suite;
  // The students run the installed suite from the test's folder.
  std::filesystem::permissions(suite.root.path(),
                               std::filesystem::perms(0755));
  class_load_options options;
  options.students = 8;
  options.questions = 4;
  options.think = 300ms;
  options.page_every = 1000ms;
  options.prefix = suite.prefix();
  options.work = suite.root / "load";
  const class_load_result result = run_class_load(options);
  if (!result.skipped.empty()) GTEST_SKIP() << result.skipped;
  for (const std::string& fault : result.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(result.answer_seconds.size(), 8u * 4u);
  EXPECT_GE(result.page_seconds.size(), 3u);
  EXPECT_GT(result.page_reads, 0);
  EXPECT_EQ(result.torn_page_reads, 0);
}

}  // namespace
