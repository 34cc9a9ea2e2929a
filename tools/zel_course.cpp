// zel_course <course-source-dir> <output-dir> <generated-cpp> [<preview-dir>]
//
// Builds the course: the data files the programs read into the output
// folder, the overlay and title tables as C++ source, and a PNG of every
// figure screen for the author to look at.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "course_compiler.h"
#include "zel_version.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("zel_course %s\n", ZEL_VERSION);
    return 0;
  }
  const bool help = argc == 2 && std::strcmp(argv[1], "--help") == 0;
  if (help || (argc != 4 && argc != 5)) {
    std::fprintf(help ? stdout : stderr,
                 "usage: zel_course <course-source-dir> <output-dir> "
                 "<generated-cpp> [<preview-dir>]\n");
    return help ? 0 : 2;
  }
  compile_paths paths{argv[1], argv[2], argv[3], {}};
  paths.preview_dir =
      argc == 5
          ? argv[4]
          : (std::filesystem::path(argv[3]).parent_path() / "preview").string();
  const problem_list problems = compile_course(paths);
  problems.print(stderr);
  return problems.empty() ? 0 : 1;
}
