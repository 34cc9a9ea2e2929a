// What character art needs to know of a picture beyond its pixels: the
// marks that carry meaning but are too small for two by two dots a cell
// (open and closed dots, arrowheads, ticks, right-angle marks, dashes), the
// curves that must win over the axes they cross, and the straight lines
// that would fuse with a circle or a fill beside them. The compiler finds
// them among the figure's drawing commands and writes them beside the
// picture ("zelm17.g1.art"); the terminal layer draws them with glyphs.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "figure_source.h"

// One mark a line, in picture pixels:
//   dot X Y open|closed COLOUR
//   arrow X Y left|right|up|down COLOUR
//   tick X Y vertical|horizontal cross|alone COLOUR
//   corner X Y left|right up|down COLOUR    the legs' directions
//   dash X1 Y1 X2 Y2 COLOUR
//   line X1 Y1 X2 Y2 COLOUR                  horizontal or vertical
//   curve COLOUR X1 Y1 X2 Y2 ...
// Empty when the picture has none.
std::string art_marks_text(const std::vector<drawn_command>& commands,
                           const canvas& picture);

// The marks file of a picture file.
inline std::string art_marks_name(const std::string& picture) {
  return picture + ".art";
}
