// zel_check <course-folder>
//
// Runs the course's rules over a folder of built course files and reports
// every problem as "file:line: message".
#include <cstdio>

#include "course_checker.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zel_check <course-folder>\n");
    return 2;
  }
  const problem_list problems = check_course(argv[1]);
  problems.print(stdout);
  if (!problems.empty()) {
    std::fprintf(stderr, "%zu problems\n", problems.all().size());
  }
  return problems.empty() ? 0 : 1;
}
