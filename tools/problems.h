// Problems found in course files, each tied to a file and a line, so that a
// course author can go straight to the place. Line 0 stands for the file as a
// whole (a binary picture, a missing file).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct problem {
  std::string file;
  int line = 0;
  std::string message;
};

// "file:line: message", or "file: message" for line 0.
std::string format_problem(const problem& p);

class problem_list {
 public:
  void add(std::string file, int line, std::string message);
  bool empty() const { return problems_.empty(); }
  const std::vector<problem>& all() const { return problems_; }
  // One problem a line, in the order found.
  void print(std::FILE* out) const;

 private:
  std::vector<problem> problems_;
};
