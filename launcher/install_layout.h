// Where the launcher finds the suite: the programs and the courses, both
// relative to the launcher itself, so that an installed tree can be moved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "course_layout.h"

struct install_layout {
  std::filesystem::path programs;  // the folder of zel_menu and its siblings
  std::filesystem::path courses;   // the installed courses, one folder each
  std::filesystem::path course;    // the bundled course's folder in it
};

// The installed tree (bin/ beside libexec/zel-math/ and
// share/zel-math/courses/), else the build tree (the programs beside the
// launcher, the courses in ../courses). Nothing, with `error` set, when
// neither is there.
std::optional<install_layout> find_install_layout(std::string& error);
