// The figures of a course as its programs show them: for each figure number
// the picture file, whether the question screen offers the figure with a
// graph prompt, and the texts printed over the picture. The course compiler
// writes one table for the practice test ("zel_fg1.dat") and one for the
// skill builders ("zel_fgs.dat").
//
// The file is DOS text:
//   ZEL MATH FIGURES
//   NNN                      the number of figures
//   then for each figure 1, 2, ... in order, its header line
//   NNNPPPTTTpicture         figure number, graph prompt (0 or 1), count of
//                            texts, the picture file's name
//   and one line per text
//   RRRCCCtext               grid row (0 to 24), column (0 to 39), the text
// Numbers stand in three-character columns like those of the banks; texts
// are code page 437 characters from 32 on and run to the line end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr const char* practice_figure_table = "zel_fg1.dat";
constexpr const char* skill_figure_table = "zel_fgs.dat";
constexpr const char* figure_table_heading = "ZEL MATH FIGURES";
constexpr int figure_table_max = 99;
constexpr int figure_texts_max = 40;
constexpr int picture_name_max = 12;

// One text printed over a figure at a position of the 40 x 25 grid.
struct overlay_text {
  int row = 0;
  int col = 0;
  std::string text;
};

struct figure_entry {
  std::string picture;
  bool graph_prompt = false;
  std::vector<overlay_text> texts;  // labels first, then question lines
};

// Entry 0 stands for "no figure" and is empty.
using figure_list = std::vector<figure_entry>;

// Why `name` cannot name a picture file in the course folder, or empty.
std::string picture_name_problem(std::string_view name);

struct figure_table_problem {
  int line = 0;  // 1-based; 0 for the whole file
  std::string reason;
};
bool parse_figure_table(std::string_view text, figure_list& out,
                        figure_table_problem& problem);

// The table file as the compiler writes it.
std::string figure_table_text(const figure_list& figures);

// Reads the table `file_name` of the course folder. A file that cannot be
// opened ends the program with "can't open file", a damaged one with "I/O
// error", each with the tag "READ_FILE " and the file's name.
figure_list read_figure_table(const char* file_name);
