// Where the launcher finds the suite: the programs and the courses, both
// relative to the launcher itself, so that an installed tree can be moved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The id of the course the suite ships with; a student folder of the
// one-course layout holds its progress in it.
inline constexpr const char* bundled_course_id = ZEL_BUNDLED_COURSE;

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
