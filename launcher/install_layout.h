// Where the launcher finds the suite: the programs and the course, both
// relative to the launcher itself, so that an installed tree can be moved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct install_layout {
  std::filesystem::path programs;  // the folder of zel_menu and its siblings
  std::filesystem::path course;    // the built course
};

// The installed tree (bin/ beside libexec/zel-math/ and
// share/zel-math/courses/), else the build tree (the programs beside the
// launcher, the courses in ../courses). Nothing, with `error` set, when
// neither is there.
std::optional<install_layout> find_install_layout(std::string& error);
