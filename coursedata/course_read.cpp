// Reading the course's own files for a program that cannot go on without
// them; kept apart from the formats, which the course tools use without the
// screen library's fatal exit.
#include "course_texts.h"
#include "dos_text.h"
#include "figure_table.h"
#include "screen.h"

void read_course_texts() {
  static const std::string tag = std::string("READ_FILE ") + course_texts_file;
  const std::string text = load_dos_text_or_exit(course_texts_file, tag.c_str());
  course_texts_problem problem;
  if (!parse_course_texts(text, course, problem)) error_exit(error_io, tag.c_str());
}

figure_list read_figure_table(const char* file_name) {
  static std::string tag;
  tag = std::string("READ_FILE ") + file_name;
  const std::string text = load_dos_text_or_exit(file_name, tag.c_str());
  figure_list figures;
  figure_table_problem problem;
  if (!parse_figure_table(text, figures, problem)) error_exit(error_io, tag.c_str());
  return figures;
}
