/*
 * Turns terminal output into pixels in two independent steps. The scanner walks the byte stream as
 * a state machine and keeps the body of a device control string once its terminator arrives and
 * sixel_data_start accepts it. The decoder then reads such a body command by command, moving a pen
 * of column and band and painting into a canvas that grows on demand. A decode either yields the
 * whole picture or nothing; no partial picture comes back.
 */
#include "sixel.h"

#include <algorithm>
#include <array>

namespace {

constexpr int max_side = 4096;
constexpr std::size_t max_body = 16 << 20;

// Reads a decimal number at `pos`; missing digits read as 0.
int read_number(std::string_view text, std::size_t& pos) {
  int value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // The clamp comes after each digit, so the product never passes 10 * 2^20 + 9 and an endless
    // run of digits cannot overflow an int.
    value = std::min(value * 10 + (text[pos] - '0'), 1 << 20);
    ++pos;
  }
  return value;
}

// Reads "n;n;n..." at `pos`: the numbers after a sixel command character.
std::vector<int> read_numbers(std::string_view text, std::size_t& pos) {
  std::vector<int> numbers{read_number(text, pos)};
  while (pos < text.size() && text[pos] == ';') {
    ++pos;
    numbers.push_back(read_number(text, pos));
  }
  return numbers;
}

// Adding 50 before the division rounds to the nearest step: 50 gives (12750 + 50) / 100 = 128.
// Values over 100 count as 100.
uint8_t from_percent(int percent) {
  return static_cast<uint8_t>((std::min(percent, 100) * 255 + 50) / 100);
}

// The pixels drawn so far. Storage grows by doubling, so that a picture
// drawn column by column costs no more than one drawn at its final size.
class canvas {
 public:
  bool paint(int x, int y, rgb colour) {
    // The limit must be tested before growing: grow clamps to max_side, and an x beyond it would
    // then index into a later row or past the storage.
    if (x >= max_side || y >= max_side) return false;
    grow(x + 1, y + 1);
    pixels_[static_cast<std::size_t>(y) * stride_ + x] = colour;
    return true;
  }

  void grow(int width, int height) {
    // The picture's size and the storage's size are kept apart. Five dots drawn left to right take
    // the stride through 1, 2, 4 and 8 while width_ ends at 5. A size given by raster attributes
    // is clamped here rather than refused.
    width_ = std::max(width_, std::min(width, max_side));
    height_ = std::max(height_, std::min(height, max_side));
    if (width_ <= stride_ && height_ <= rows_) return;
    int stride = width_ <= stride_
                     ? stride_
                     : std::max(width_, std::min(2 * stride_, max_side));
    int rows = height_ <= rows_
                   ? rows_
                   : std::max(height_, std::min(2 * rows_, max_side));
    // A changed stride moves the start of every row, so the old rows are copied one at a time; new
    // pixels start out black.
    std::vector<rgb> grown(static_cast<std::size_t>(stride) * rows);
    for (int y = 0; y < rows_; ++y) {
      std::copy_n(pixels_.begin() + y * stride_, stride_,
                  grown.begin() + y * stride);
    }
    pixels_ = std::move(grown);
    stride_ = stride;
    rows_ = rows;
  }

  sixel_image image() const {
    sixel_image picture{width_, height_, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
      // Rows lie stride_ apart but only width_ pixels of each belong to the picture, so the spare
      // columns are left out.
      auto row = pixels_.begin() + y * stride_;
      picture.pixels.insert(picture.pixels.end(), row, row + width_);
    }
    return picture;
  }

 private:
  int width_ = 0, height_ = 0;  // the picture
  int stride_ = 0, rows_ = 0;   // the storage
  std::vector<rgb> pixels_;
};

// Where the sixel data begins after the parameters and the "q"; nothing
// for a device control string of another kind.
std::optional<std::size_t> sixel_data_start(std::string_view body) {
  std::size_t q = body.find_first_not_of("0123456789;");
  if (q == std::string_view::npos || body[q] != 'q') return std::nullopt;
  return q + 1;
}

}  // namespace

std::optional<sixel_image> decode_sixel(std::string_view body) {
  std::optional<std::size_t> data = sixel_data_start(body);
  if (!data) return std::nullopt;
  std::size_t pos = *data;

  std::array<rgb, 256> palette{};
  rgb colour{};
  canvas picture;
  int x = 0, band = 0;
  while (pos < body.size()) {
    char c = body[pos++];
    int repeat = 1;
    if (c == '!') {
      repeat = read_number(body, pos);
      if (pos >= body.size()) return std::nullopt;
      c = body[pos++];
    }
    if (c >= '?' && c <= '~') {
      // A data character carries six pixels of one column, lowest bit on top: 'A' - '?' is 2, so
      // only the second row of the band is drawn. '?' draws nothing but still moves x.
      int bits = c - '?';
      for (int i = 0; i < repeat; ++i, ++x) {
        for (int bit = 0; bit < 6; ++bit) {
          if ((bits >> bit & 1) && !picture.paint(x, band * 6 + bit, colour)) {
            return std::nullopt;
          }
        }
      }
    } else if (c == '"') {
      std::vector<int> raster = read_numbers(body, pos);
      if (raster.size() == 4) picture.grow(raster[2], raster[3]);
    } else if (c == '#') {
      std::vector<int> numbers = read_numbers(body, pos);
      // The mask keeps any number inside the 256 entries, so 256 lands on entry 0.
      rgb& entry = palette[numbers[0] & 0xFF];
      if (numbers.size() == 5) {
        if (numbers[1] != 2) return std::nullopt;
        entry = {from_percent(numbers[2]), from_percent(numbers[3]),
                 from_percent(numbers[4])};
      } else if (numbers.size() != 1) {
        return std::nullopt;
      }
      // Defining a colour also selects it; a lone number selects what the entry holds, black if it
      // was never defined.
      colour = entry;
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else if (c != '\r' && c != '\n') {
      return std::nullopt;
    }
  }
  return picture.image();
}

void sixel_scanner::scan(std::string_view bytes) {
  for (char c : bytes) {
    switch (state_) {
      case state::ground:
        if (c == '\x1b') state_ = state::escape;
        break;
      case state::body:
        // An ESC is held back from the body until the next byte tells whether it ends the string.
        // Bytes past max_body are dropped, which bounds the memory an unterminated string can
        // take.
        if (c == '\x1b') {
          state_ = state::body_escape;
        } else if (body_.size() < max_body) {
          body_ += c;
        }
        break;
      case state::body_escape:
        if (c == '\\') {
          if (sixel_data_start(body_)) pictures_.push_back(body_);
          body_.clear();
          state_ = state::ground;
          break;
        }
        // Any other escape sequence cancels the unfinished string.
        [[fallthrough]];
      case state::escape:
        // ESC P starts afresh even straight after a cancelled string, so the old bytes must go
        // first. A second ESC stays in the escape state, since it may itself begin a sequence.
        if (c == 'P') body_.clear();
        state_ = c == 'P'      ? state::body
                 : c == '\x1b' ? state::escape
                               : state::ground;
        break;
    }
  }
}
