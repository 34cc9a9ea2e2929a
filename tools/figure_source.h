// Figure sources: the drawing of a picture and the overlay texts printed
// over it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "figure_rules.h"
#include "problems.h"
#include "source_file.h"

enum class figure_kind { practice, skill, logo };

// A drawing command as written, after its numbers were checked.
struct drawn_command {
  std::string name;  // "line", "disc", ...
  std::vector<int> values;
};

struct figure_source {
  canvas picture;
  std::vector<drawn_command> commands;  // in drawing order
  bool draws = false;
  // `picture zelm09`: the skill-builder figure shows another's picture.
  std::optional<std::string> shared_picture;  // "zelm09.gs"
  int shared_picture_line = 0;
  std::vector<overlay_item> overlay;
  // `description "text"` lines joined with a blank: the figure in words,
  // for a student who cannot see the picture (UTF-8, every character one
  // that code page 437 shows).
  std::string description;
};

figure_source parse_figure(const source_file& source, figure_kind kind,
                           problem_list& problems);
