#include "problems.h"

#include <utility>

#include "terminal_text.h"

std::string format_problem(const problem& p) {
  if (p.line <= 0) return p.file + ": " + p.message;
  return p.file + ":" + std::to_string(p.line) + ": " + p.message;
}

void problem_list::add(std::string file, int line, std::string message) {
  problems_.push_back({std::move(file), line, std::move(message)});
}

void problem_list::print(std::FILE* out) const {
  for (const problem& p : problems_) {
    // A message may quote the course's own text: no byte of it may steer
    // the terminal that shows it.
    std::fprintf(out, "%s\n", terminal_text(format_problem(p)).c_str());
  }
}
