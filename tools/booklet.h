// The course booklet: one printable HTML page with every figure of a course,
// the questions that show it and its description, for a student who cannot
// see the figures on screen and for the manual the graph prompt refers to.
#pragma once

#include <string>
#include <vector>

struct booklet_figure {
  std::string anchor;       // the element id: "practice-17"
  std::string heading;      // "Question 44"
  std::string png;          // the figure screen as a PNG file's bytes
  std::string description;  // UTF-8, plain text
};

struct booklet_part {
  std::string heading;  // "Practice test"
  std::vector<booklet_figure> figures;
};

// A page that needs nothing beside it: the pictures are in it as data.
std::string booklet_html(const std::string& title,
                         const std::vector<booklet_part>& parts);
