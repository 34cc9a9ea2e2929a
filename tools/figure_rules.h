// The rules of the figure screens: the 40 x 25 text grid over a picture, the
// shape each figure's overlay must have for its program, the shared pictures
// of the skill builders, and the records of a picture file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc.h"
#include "problems.h"

constexpr int video_bytes = graphics_bytes;
constexpr int picture_max_records = 16000;
constexpr int logo_bytes = video_bytes;

// Where the question number and the continue line are printed over every
// figure; overlay texts keep off them.
constexpr int number_row = 1;
constexpr int number_first_col = 1;
constexpr int number_last_col = 13;  // " QUESTION #60"
constexpr int continue_row = 23;
constexpr int continue_last_col =
    30;  // with the trailing blank of some programs
constexpr const char* continue_text = "          <SPACE BAR> CONTINUE";

struct grid_position {
  int row = 0;
  int col = 0;
  bool operator==(const grid_position&) const = default;
};

// How many labels a figure has and where its question lines stand.
struct figure_shape {
  int labels = 0;
  std::vector<grid_position> question_lines;
};

// Shapes of the practice-test figures (1 to 22) and the skill-builder
// figures (1 to 23); nothing outside those numbers.
std::optional<figure_shape> practice_shape(int figure);
std::optional<figure_shape> skill_shape(int figure);

// Figures 1 to 19 of either program have a graph prompt on their question
// screen (and the test's and the tutorial's F9 before an answer); the others
// are shown only after an answer.
bool graph_prompt_figure(int figure);

// The picture a skill-builder figure shows: figure 12 shows "zelm09.gs".
std::string skill_picture_name(int figure);
std::string practice_picture_name(int figure);  // "zelm07.g1"

struct overlay_item {
  grid_position at;
  std::string text;  // code page 437
  bool question = false;
  int line = 0;
};

void check_overlay(const std::string& file,
                   const std::vector<overlay_item>& items,
                   const figure_shape& shape, problem_list& problems);

// Offsets of video memory that reach the screen: the even pixel rows from
// 0x0000, the odd ones from 0x2000, 8000 bytes each.
bool visible_offset(int offset);

// A picture file: whole records, at most 16000 of them, each on a visible
// byte of the screen.
void check_picture_bytes(const std::string& file,
                         const std::vector<uint8_t>& bytes,
                         problem_list& problems);
