#include "platform/graphics_mode.h"

namespace {

bool probed = false;
graphics_probe_result probe;

}  // namespace

bool graphics_mode_available(int in_fd, int out_fd, bool colours,
                             key_decoder& keys) {
  if (!probed) {
    probe = graphics_view_probe(in_fd, out_fd, colours);
    probed = true;
    keys.feed(probe.unclaimed_input);
  }
  return probe.path != graphics_path::none;
}

std::string graphics_mode_frame(const uint8_t* picture, const text_grid& grid,
                                int cols, int rows) {
  return graphics_view_frame(picture, grid, probe, cols, rows);
}

std::string graphics_mode_leave() {
  return graphics_view_leave(probe);
}
