// Figure screens: the graphics probe, the graph prompt, figure pictures with
// their overlay texts, and the logo.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

#include "figure_files.h"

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

// zel_tst's part of the practice pictures: figures 1 to 21.
extern const std::span<const char* const> test_figure_files;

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

// Stores the logo file into graphics memory (the loader of display): its
// first 16384 bytes in order, 0xFF for each byte a short file lacks.
void load_logo(std::FILE* file, uint8_t* vram);
