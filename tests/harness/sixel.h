// Sixel pictures as a terminal receives them: the stream scanner that picks
// the pictures out of a program's output, and a decoder that turns one into
// pixels a test can look at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct rgb {
  uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const rgb&, const rgb&) = default;
};

struct sixel_image {
  int width = 0, height = 0;
  std::vector<rgb> pixels;  // row by row; pixels never drawn stay black

  rgb at(int x, int y) const { return pixels[y * width + x]; }
};

// Decodes the body of one sixel device control string: everything between
// ESC P and ESC \, that is the optional parameters, the "q", the raster
// attributes and the data. Colours are the RGB form #n;2;r;g;b (percentages).
// Nothing when the body is not a sixel picture or uses what a decoder for
// tests has no need of (the HLS colour form, more than 4096 pixels a side).
std::optional<sixel_image> decode_sixel(std::string_view body);

// Collects the sixel pictures out of a byte stream fed to it in pieces of any
// size, so that a picture split over several reads is still whole.
class sixel_scanner {
 public:
  void scan(std::string_view bytes);

  // Bodies of the complete pictures seen so far, oldest first.
  const std::vector<std::string>& pictures() const { return pictures_; }

 private:
  enum class state { ground, escape, body, body_escape };
  state state_ = state::ground;
  std::string body_;
  std::vector<std::string> pictures_;
};
