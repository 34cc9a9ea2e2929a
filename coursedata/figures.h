// Figure screens: the graphics probe, the graph prompt, figure pictures with
// their overlay texts, and the logo.
#pragma once

#include <cstdint>
#include <cstdio>

#include "figure_table.h"

// 1 when mode 4 cannot be shown, else 0. graphics_probe asks the terminal
// at start-up; its answer is waited for only here, when a screen first
// needs it.
int graphics_unavailable();

// The program's figures, read from the course at start-up and indexed by
// figure number (entry 0 unused).
struct figure_tables {
  figure_list entries;
  bool continue_trailing_blank = false;  // "<SPACE BAR> CONTINUE" + a blank
};
extern figure_tables figures;
extern int figure_question_number;  // the question on screen

// The figures 1 to `last` of the table `file_name` (zel_tst reaches 1 to 21
// of the practice test's), as the program shows them.
void take_figures(const char* file_name, int last, bool trailing_blank);

// True when `figure` is in the program's table.
bool figure_known(int figure);
// True when the question screen offers `figure` with its graph prompt.
bool figure_prompted(int figure);

void graphics_probe();
void switch_video_mode(int mode);
// The graph prompt under a question of `question_lines` lines whose figure
// is `figure`, where the figure has one.
void graph_prompt(int question_lines, int figure);
void load_graph(const char* file_name, int figure);

// Where the graphics mode is not available, and in the screen-reader mode,
// the figure in words: the description the course gives it (figdesc.txt)
// in a window over the text screen, until the Space bar.
bool figure_described(int figure);
void describe_graph(int figure);
// What F9 shows of a figure of the program's table: true when there is
// something (its picture, or else its description).
bool graph_available(int figure);
// The picture where the graphics mode is available, else the description;
// the text screen comes back as it was, the cursor where it stood.
void show_graph(int figure);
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
