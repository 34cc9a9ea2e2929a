// The course compiler: every source under a course folder in, every file the
// programs read out, or nothing out and the problems that stop it.
#pragma once

#include <string>

#include "problems.h"

// The course booklet, written into the preview folder.
constexpr const char* booklet_file = "booklet.html";

struct compile_paths {
  std::string source_dir;
  std::string output_dir;
  std::string preview_dir;    // PNG previews of the figure screens
};

// Writes the outputs only when the sources have no problem at all.
problem_list compile_course(const compile_paths& paths);
