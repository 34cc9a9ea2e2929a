// zel_course <course-source-dir> <output-dir> [<preview-dir>]
// zel_course --new <folder>
//
// Builds the course: every file the programs read into the output folder,
// and a PNG of every figure screen for the author to look at.
#include <cstdio>
#include <cstring>
#include <string>

#include "course_compiler.h"
#include "course_kit.h"
#include "zel_version.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("zel_course %s\n", ZEL_VERSION);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--new") == 0) {
    if (const std::string problem = write_new_course(argv[2]);
        !problem.empty()) {
      std::fprintf(stderr, "zel_course: %s\n", problem.c_str());
      return 1;
    }
    std::printf("zel_course: a new course in %s; build it with\n"
                "  zel_course %s %s-built\n",
                argv[2], argv[2], argv[2]);
    return 0;
  }
  const bool help = argc == 2 && std::strcmp(argv[1], "--help") == 0;
  if (help || (argc != 3 && argc != 4)) {
    std::fprintf(help ? stdout : stderr,
                 "usage: zel_course <course-source-dir> <output-dir> "
                 "[<preview-dir>]\n"
                 "       zel_course --new <folder>\n");
    return help ? 0 : 2;
  }
  // The previews stay out of the course folder, every file of which is
  // linked into each student's folder.
  const compile_paths paths{
      argv[1], argv[2],
      argc == 4 ? argv[3] : std::string(argv[2]) + ".preview"};
  const problem_list problems = compile_course(paths);
  problems.print(stderr);
  return problems.empty() ? 0 : 1;
}
