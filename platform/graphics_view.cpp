#include "platform/graphics_view.h"

graphics_probe_result graphics_view_probe(int, int, bool) { return {}; }

std::string graphics_view_frame(const uint8_t*, const text_grid&,
                                const graphics_probe_result&, int, int) {
  return {};
}
