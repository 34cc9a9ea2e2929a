// Figure screens: the graphics probe, the graph prompt, figure pictures with
// their overlay texts, and the logo.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

// Set once by graphics_probe: 1 when mode 4 cannot be shown, else 0.
extern int graphics_unavailable;

// One text printed over a figure at a position of the 40 x 25 grid.
struct overlay_text {
  int row;
  int col;
  const char* text;
};

// The overlay of one figure: its labels, then its question lines.
struct figure_overlay_entry {
  std::span<const overlay_text> texts;
};

// The program's tables, indexed by figure number (entry 0 unused).
struct figure_tables {
  std::span<const char* const> figure_files;
  std::span<const figure_overlay_entry> overlays;
  bool continue_trailing_blank;  // "<SPACE BAR> CONTINUE" with one more blank
};
extern figure_tables figures;       // set by the program at start-up
extern int figure_question_number;  // the question on screen

// Picture files by figure number. zel_exp and zel_tut show figures 1 to 22;
// zel_tst reaches 1 to 21 of the same pictures; zel_sbx has its own
// pictures, some of them shared by several figures.
extern const std::array<const char*, 23> practice_figure_files;
extern const std::span<const char* const> test_figure_files;
extern const std::array<const char*, 24> skill_figure_files;

void graphics_probe();
void switch_video_mode(int mode);
// The graph prompt under a question of `question_lines` lines whose figure
// is `figure`; only figures 1 to 19 have one.
void graph_prompt(int question_lines, int figure);
void load_graph(const char* file_name, int figure);
void figure_overlay(int figure);
void graph_continue();
void display();

// Stores the records of a picture file into graphics memory (the loader of
// load_graph, without the screen changes). Returns the number of records
// read, including those whose offset lies outside the memory.
int load_picture(std::FILE* file, uint8_t* vram);
