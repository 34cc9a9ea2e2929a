/*
 * Resolves the link /proc/self/exe to the launcher's own path, then tries two layouts relative to
 * its folder; the first whose programs folder holds zel_menu wins, and the courses folder is not
 * looked for.
 */
#include "install_layout.h"

#include <system_error>

namespace fs = std::filesystem;

std::optional<install_layout> find_install_layout(std::string& error) {
  std::error_code failure;
  const fs::path self = fs::read_symlink("/proc/self/exe", failure);
  if (failure) {
    error = "cannot tell where the launcher is: " + failure.message();
    return std::nullopt;
  }
  const fs::path bin = self.parent_path();
  const install_layout layouts[] = {
      {bin / ZEL_PROGRAMS_FROM_BIN, bin / ZEL_COURSES_FROM_BIN, {}},
      {bin, bin / ".." / "courses", {}},
  };
  for (const install_layout& layout : layouts) {
    if (fs::exists(layout.programs / "zel_menu", failure)) {
      // lexically_normal works on the text alone: /a/bin/../courses becomes /a/courses.
      const fs::path courses = layout.courses.lexically_normal();
      return install_layout{layout.programs.lexically_normal(), courses,
                            courses / bundled_course_id};
    }
  }
  error = "the programs are not installed: no zel_menu in " +
          (bin / ZEL_PROGRAMS_FROM_BIN).lexically_normal().string();
  return std::nullopt;
}
