// A picture's marks file, as character art reads it. The first byte picks
// the terminal (its size, cell and the symbols its font has), the rest is
// the marks file, drawn over practice figure 17, whose marks are of every
// kind.

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <chafa.h>

#include "character_art.h"
#include "figures.h"
#include "fuzz_support.h"
#include "pc.h"
#include "picture_marks.h"

namespace {

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::array<uint8_t, graphics_bytes> picture{};

struct terminal_size {
  int cols, rows, cell_w, cell_h;
};
// The common windows, one too small for a picture, and a single cell.
constexpr terminal_size sizes[] = {
    {80, 25, 8, 16}, {120, 40, 10, 20}, {80, 24, 10, 20},
    {200, 60, 8, 16}, {10, 3, 8, 16},  {1, 1, 8, 16},
};
constexpr art_symbols symbol_sets[] = {art_symbols::quarters,
                                       art_symbols::halves, art_symbols::cells};

bool on_picture(int x, int y) {
  return x >= 0 && x < 320 && y >= 0 && y < 200;
}

void check_mark(const picture_mark& m) {
  if (!on_picture(m.x, m.y)) finding("a mark off the picture");
  if (m.colour < 0 || m.colour > 3) finding("a mark of no colour");
  using kind = picture_mark::kind;
  if (m.what == kind::dash || m.what == kind::line) {
    if (!on_picture(m.x2, m.y2)) finding("a line that ends off the picture");
    if (m.what == kind::line && m.x != m.x2 && m.y != m.y2) {
      finding("a slanted line beside a circle");
    }
  }
  if (m.what == kind::arrow && (m.dx * m.dy != 0 || m.dx + m.dy == 0)) {
    finding("an arrow that points nowhere or two ways");
  }
  if (m.what == kind::curve) {
    if (m.points.size() < 4 || m.points.size() % 2 != 0) {
      finding("a curve of no two whole points");
    }
    for (size_t i = 0; i + 1 < m.points.size(); i += 2) {
      if (!on_picture(m.points[i], m.points[i + 1])) {
        finding("a curve point off the picture");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  take_back_fatal_exits();
  // libchafa's drawing in the calling thread: each input then runs the same
  // code, and glib's worker threads, whose slice caches outlive them (2 KB
  // a thread, glib's own), are not taken for leaks of the art.
  chafa_set_n_threads(1);
  const std::string name = std::string(ZEL_COURSE_DIR) + "/zelm17.g1";
  std::unique_ptr<std::FILE, file_closer> file(std::fopen(name.c_str(), "rb"));
  if (!file) finding("no practice figure 17 in " ZEL_COURSE_DIR);
  load_picture(file.get(), picture.data());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const std::string_view marks = bytes_of(data + 1, size - 1);
  for (const picture_mark& m : parse_picture_marks(marks)) check_mark(m);

  const terminal_size& at = sizes[choice % std::size(sizes)];
  const art_symbols symbols =
      symbol_sets[(choice / std::size(sizes)) % std::size(symbol_sets)];
  text_grid grid{};
  const char label[] = "x = -1";
  for (int i = 0; label[i] != '\0'; ++i) {
    grid[12][17 + i] = static_cast<uint8_t>(label[i]);
  }
  grid.starts[12][17] = true;
  const std::string frame =
      character_art_frame(picture.data(), grid, at.cell_w, at.cell_h, at.cols,
                          at.rows, symbols, marks);
  if (frame.empty()) finding("no frame drawn");
  return 0;
}
