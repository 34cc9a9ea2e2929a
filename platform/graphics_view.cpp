#include "graphics_view.h"

#include <chafa.h>

#include <algorithm>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "character_art.h"
#include "graphics_picture.h"

namespace {

// A terminal that does not tell its cell size is taken to have the common
// 10 x 20 pixel cell.
constexpr int default_cell_width = 10;
constexpr int default_cell_height = 20;

// Five times the PC's screen is sharp enough on any display; a larger
// picture would only cost time and memory (and many terminals refuse it).
constexpr int largest_picture_width = 1600;
constexpr int largest_picture_height = 1200;

struct cell_size {
  int width, height;
};

// The cell size the probe found, or `guess` where it found none or one no
// terminal has.
cell_size cell_size_of(const graphics_probe_result& how, cell_size guess) {
  auto plausible = [](int pixels) { return pixels >= 2 && pixels <= 128; };
  if (plausible(how.cell_width_px) && plausible(how.cell_height_px)) {
    return {how.cell_width_px, how.cell_height_px};
  }
  return guess;
}

// The sequences of every pixel protocol; what is used of them is chosen by
// the pixel mode.
ChafaTermInfo* encoder_term_info() {
  static ChafaTermInfo* info =
      chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  return info;
}

ChafaPixelMode pixel_mode_of(graphics_path path) {
  switch (path) {
    case graphics_path::kitty:
      return CHAFA_PIXEL_MODE_KITTY;
    case graphics_path::iterm:
      return CHAFA_PIXEL_MODE_ITERM2;
    default:
      return CHAFA_PIXEL_MODE_SIXELS;
  }
}

constexpr std::string_view kitty_delete_all = "\x1b_Ga=d,d=A\x1b\\";

// The largest picture the path draws: a sixel terminal draws nothing of a
// picture beyond its limit (xterm's screen stays black).
cell_size largest_picture(const graphics_probe_result& how) {
  cell_size most{largest_picture_width, largest_picture_height};
  if (how.path == graphics_path::sixel) {
    const int width = how.graphics_width_px > 0 ? how.graphics_width_px
                                                : safe_graphics_width_px;
    const int height = how.graphics_height_px > 0 ? how.graphics_height_px
                                                  : safe_graphics_height_px;
    most = {std::min(most.width, width), std::min(most.height, height)};
  }
  return most;
}

// The picture with its characters drawn in, as pixels, over a terminal
// blanked in black, in the middle of it. The last terminal row stays free:
// a picture that reached it would scroll the terminal.
std::string pixel_frame(const uint8_t* vram, const text_grid& grid,
                        const graphics_probe_result& how, int term_cols,
                        int term_rows) {
  const auto [cell_w, cell_h] =
      cell_size_of(how, {default_cell_width, default_cell_height});
  const cell_size most = largest_picture(how);
  const int free_rows = std::max(term_rows - 1, 1);
  cell_area area = fit_four_by_three(
      std::clamp(term_cols, 1, std::max(most.width / cell_w, 1)),
      std::clamp(free_rows, 1, std::max(most.height / cell_h, 1)), cell_w,
      cell_h);
  colour_picture pixels = decode_picture(vram);
  compose_grid(pixels, grid, true);
  int width = area.cols * cell_w;
  int height = area.rows * cell_h;
  std::vector<uint32_t> rgba = scale_to_rgba(pixels, width, height);

  chafa_config_ptr config(chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), area.cols, area.rows);
  chafa_canvas_config_set_cell_geometry(config.get(), cell_w, cell_h);
  chafa_canvas_config_set_pixel_mode(config.get(), pixel_mode_of(how.path));
  // The fixed 16-colour palette holds the four colours exactly.
  chafa_canvas_config_set_canvas_mode(config.get(),
                                      CHAFA_CANVAS_MODE_INDEXED_16);
  chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
  // A sixel picture of this size is encoded faster by one thread than by a
  // pool started for it; the other protocols take the library's default.
  chafa_set_n_threads(how.path == graphics_path::sixel ? 1 : -1);
  chafa_canvas_ptr canvas(chafa_canvas_new(config.get()));
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED,
                               reinterpret_cast<const guint8*>(rgba.data()),
                               width, height, width * 4);
  GString* printed = chafa_canvas_print(canvas.get(), encoder_term_info());

  std::string out;
  if (how.path == graphics_path::kitty) out += kitty_delete_all;
  // The black first: the picture goes over it, and a terminal whose cells
  // are not the size taken here still shows black around it.
  out += black_outside({}, term_cols, term_rows);
  out += cursor_to(std::max(free_rows - area.rows, 0) / 2,
                   std::max(term_cols - area.cols, 0) / 2);
  out.append(printed->str, printed->len);
  g_string_free(printed, TRUE);
  return out;
}

}  // namespace

std::string graphics_view_frame(const uint8_t* vram, const text_grid& grid,
                                const graphics_probe_result& how, int term_cols,
                                int term_rows, std::string_view marks) {
  switch (how.path) {
    case graphics_path::none:
      return {};
    case graphics_path::symbols:
    case graphics_path::half_blocks:
    case graphics_path::cells: {
      // Cells are about twice as tall as wide where the terminal does not
      // say.
      const auto [cell_w, cell_h] = cell_size_of(how, {1, 2});
      chafa_set_n_threads(-1);  // the library's own pool
      const art_symbols symbols =
          how.path == graphics_path::symbols       ? art_symbols::quarters
          : how.path == graphics_path::half_blocks ? art_symbols::halves
                                                   : art_symbols::cells;
      return character_art_frame(vram, grid, cell_w, cell_h, term_cols,
                                 term_rows, symbols, marks);
    }
    default:
      return pixel_frame(vram, grid, how, term_cols, term_rows);
  }
}

const std::string& graphics_view_frame_kept(const uint8_t* vram,
                                            const text_grid& grid,
                                            const graphics_probe_result& how,
                                            int term_cols, int term_rows,
                                            std::string_view marks) {
  // The frames of the last few figures shown, by everything they are made
  // of; a program shows a handful of figures, each a few tens of kilobytes.
  constexpr size_t frames_kept = 8;
  struct kept_frame {
    std::string key;
    std::string frame;
  };
  static std::deque<kept_frame> kept;
  std::string key(reinterpret_cast<const char*>(vram), graphics_bytes);
  key.append(reinterpret_cast<const char*>(grid.chars), sizeof grid.chars);
  for (const bool start : std::span(&grid.starts[0][0], 25 * 40)) {
    key += start ? '1' : '0';
  }
  key += std::to_string(static_cast<int>(how.path)) + " " +
         std::to_string(how.cell_width_px) + " " +
         std::to_string(how.cell_height_px) + " " +
         std::to_string(how.graphics_width_px) + " " +
         std::to_string(how.graphics_height_px) + " " +
         std::to_string(term_cols) + " " + std::to_string(term_rows) + " ";
  key.append(marks);
  for (const kept_frame& k : kept) {
    if (k.key == key) return k.frame;
  }
  if (kept.size() == frames_kept) kept.pop_front();
  kept.push_back(
      {std::move(key),
       graphics_view_frame(vram, grid, how, term_cols, term_rows, marks)});
  return kept.back().frame;
}

std::string graphics_view_leave(const graphics_probe_result& how) {
  if (how.path == graphics_path::kitty) return std::string(kitty_delete_all);
  return {};
}
