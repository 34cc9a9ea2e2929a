/*
 * Composes the screen a student sees on a canvas and encodes it as a PNG. figure_screen prints the
 * question number, the overlay and the continue line onto a copy of the picture, in that order, so
 * later text lands on earlier. png_bytes scales a finished screen to 640 x 480 in memory, and
 * write_png puts those bytes into a file.
 */
#include "preview.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {

constexpr int overlay_colour = 3;
constexpr int png_width = 640;
constexpr int png_height = 480;

// Black, cyan, magenta and white of the graphics mode's standard palette.
constexpr std::array<std::array<uint8_t, 3>, 4> palette = {{
    {0x00, 0x00, 0x00},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void print_on_grid(canvas& screen, grid_position at, const std::string& text) {
  // One running cell number makes the wrap fall out of the division: row 3, column 39 is cell 159,
  // and the next, 160, is row 4, column 0. Text that runs off the grid's end is cut, not scrolled.
  int cell = at.row * grid_cols + at.col;
  for (const char c : text) {
    if (cell < 0 || cell >= grid_rows * grid_cols) return;
    screen.character(cell / grid_cols, cell % grid_cols,
                     static_cast<uint8_t>(c), overlay_colour);
    ++cell;
  }
}

canvas figure_screen(const canvas& picture,
                     const std::vector<overlay_item>& overlay,
                     int question_number) {
  canvas screen = picture;
  std::string number = " QUESTION #";
  if (question_number > 0) number += std::to_string(question_number);
  print_on_grid(screen, {number_row, number_first_col}, number);
  for (const overlay_item& item : overlay) {
    print_on_grid(screen, item.at, item.text);
  }
  print_on_grid(screen, {continue_row, 0}, continue_text);
  return screen;
}

canvas logo_screen(const canvas& picture) {
  canvas screen;
  for (int y = 0; y + 8 < picture_height; ++y) {
    for (int x = 0; x < picture_width; ++x) {
      screen.plot(x, y, picture.pixel(x, y + 8));
    }
  }
  return screen;
}

namespace {

void append_png(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

// The string needs no flushing, but with a null pointer here libpng would use its default flush,
// which takes the io pointer for a FILE.
void no_flush(png_structp) {}

}  // namespace

std::string png_bytes(const canvas& screen) {
  std::string bytes;
  // Made before setjmp: a jump back from libpng must not skip a destructor.
  std::vector<png_byte> row(png_width * 3);
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call jumps back here and makes setjmp return nonzero, so both
  // failures share this clean-up. Bytes already appended are dropped in favour of an empty result.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, append_png, no_flush);
  png_set_IHDR(png, info, png_width, png_height, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows 0 to 2 read PC row 0, rows 3 and 4 read row 1, and row 479 reads row 199.
  for (int y = 0; y < png_height; ++y) {
    // 2.4 output rows per PC pixel row.
    const int source_y = y * 5 / 12;
    for (int x = 0; x < png_width; ++x) {
      const auto& rgb = palette[screen.pixel(x / 2, source_y)];
      for (int k = 0; k < 3; ++k) row[3 * x + k] = rgb[k];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

bool write_png(const std::string& path, const canvas& screen) {
  // Encoding comes before opening, since "wb" empties an existing file and a libpng failure should
  // leave it alone.
  const std::string bytes = png_bytes(screen);
  if (bytes.empty()) return false;
  std::unique_ptr<std::FILE, file_closer> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    return false;
  }
  // Buffered bytes may reach the disk only at the close, so its result counts too. release() keeps
  // the closer from closing the file a second time.
  return std::fclose(file.release()) == 0;
}
