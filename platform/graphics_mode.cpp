#include "graphics_mode.h"

#include <cstdlib>
#include <optional>

namespace {

bool probed = false;
graphics_probe_result probe;

}  // namespace

bool graphics_mode_available(int in_fd, int out_fd, bool colours,
                             key_decoder& keys) {
  if (!probed) {
    // The program that started us asked this terminal already.
    const char* handed = std::getenv(graphics_handoff_variable);
    std::optional<graphics_probe_result> known;
    if (handed != nullptr) known = graphics_from_handoff(handed, out_fd);
    if (known) {
      probe = *known;
    } else {
      probe = graphics_view_probe(in_fd, out_fd, colours);
      keys.feed(probe.unclaimed_input);
      setenv(graphics_handoff_variable,
             graphics_handoff_text(probe, out_fd).c_str(), 1);
    }
    probed = true;
  }
  return probe.path != graphics_path::none;
}

std::string graphics_mode_frame(const uint8_t* picture, const text_grid& grid,
                                std::string_view marks, int cols, int rows) {
  return graphics_view_frame_kept(picture, grid, probe, cols, rows, marks);
}

std::string graphics_mode_leave() {
  return graphics_view_leave(probe);
}
