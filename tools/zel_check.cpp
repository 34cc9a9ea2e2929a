// zel_check <course-folder>
//
// Runs the course's rules over a folder of built course files and reports
// every problem as "file:line: message".
#include <cstdio>
#include <cstring>

#include "course_checker.h"
#include "zel_version.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("zel_check %s\n", ZEL_VERSION);
    return 0;
  }
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fprintf(argc == 2 ? stdout : stderr,
                 "usage: zel_check <course-folder>\n");
    return argc == 2 ? 0 : 2;
  }
  const problem_list problems = check_course(argv[1]);
  problems.print(stdout);
  if (!problems.empty()) {
    std::fprintf(stderr, "%zu problems\n", problems.all().size());
  }
  return problems.empty() ? 0 : 1;
}
