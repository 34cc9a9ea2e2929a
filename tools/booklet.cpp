/*
 * Builds the whole booklet as one string of HTML, from the head with its style sheet to the
 * closing tags, walking the parts and their figures in the order given. Text passes through
 * html_text on its way in, while picture bytes become base64 inside the image's address, so the
 * page refers to no other file.
 */
#include "booklet.h"

#include <string_view>

#include "utf8_text.h"

namespace {

std::string base64(std::string_view bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter where char is signed: a byte of 0x80 or more would be extended with ones
    // and spoil the digits before it.
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += digits[v >> shift & 63];
  }
  // One or two bytes are left over. They are padded with zero bits and the missing digits shown as
  // =: "M" gives "TQ==" and "Ma" gives "TWE=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size())
      v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += digits[v >> 18 & 63];
    out += digits[v >> 12 & 63];
    out += i + 1 < bytes.size() ? digits[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

// Two figures to a printed page, none broken across pages; the pictures
// keep their square pixels sharp on screen and on paper.
constexpr std::string_view style = R"(
body { font-family: "DejaVu Serif", Georgia, serif; max-width: 42em;
       margin: 2em auto; padding: 0 1em; color: #000; background: #fff; }
h1 { font-size: 1.6em; }
h2 { font-size: 1.3em; border-bottom: 1px solid #888; margin-top: 2em; }
figure { margin: 1.5em 0; break-inside: avoid; page-break-inside: avoid; }
figure h3 { font-size: 1.1em; margin: 0 0 0.4em; }
figure img { display: block; width: 100%; max-width: 480px; height: auto;
             image-rendering: pixelated; border: 1px solid #888; }
figcaption { margin-top: 0.5em; line-height: 1.4; }
@media print {
  body { margin: 0; max-width: none; }
  h2 { break-before: page; page-break-before: always; }
  h2:first-of-type { break-before: auto; page-break-before: auto; }
  figure img { max-width: 11cm; }
}
)";

}  // namespace

std::string booklet_html(const std::string& title,
                         const std::vector<booklet_part>& parts) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n";
  out += "<meta charset=\"utf-8\">\n<title>" + html_text(title) + "</title>\n";
  out += "<style>" + std::string(style) + "</style>\n</head>\n<body>\n";
  out += "<h1>" + html_text(title) + "</h1>\n";
  out +=
      "<p>Every figure of the course, with the questions that show it and "
      "what it shows in words. On screen a figure comes with F9; where the "
      "terminal cannot draw it, F9 shows its description.</p>\n";
  for (const booklet_part& part : parts) {
    // Skipped before its heading is written, since in print a heading after the first starts a new
    // page and would leave one with nothing under it.
    if (part.figures.empty()) continue;
    out += "<h2>" + html_text(part.heading) + "</h2>\n";
    for (const booklet_figure& f : part.figures) {
      out += "<figure id=\"" + html_text(f.anchor) + "\">\n";
      out += "<h3>" + html_text(f.heading) + "</h3>\n";
      // The description goes in twice, as the alternative text for a reader who gets no picture
      // and below as the visible caption.
      out += "<img src=\"data:image/png;base64," + base64(f.png) +
             "\" width=\"640\" height=\"480\" alt=\"" + html_text(f.description) +
             "\">\n";
      out += "<figcaption>" + html_text(f.description) + "</figcaption>\n";
      out += "</figure>\n";
    }
  }
  out += "</body>\n</html>\n";
  return out;
}
