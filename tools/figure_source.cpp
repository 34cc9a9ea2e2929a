/*
 * Reads a figure source line by line: drawing commands go straight onto a canvas, overlay texts
 * and the description are collected, and a skill-builder figure may name a shared picture instead
 * of drawing. Each line is split into words, handed to the reader of its command and checked
 * before it changes the result. A refused line is reported with its number and reading goes on, so
 * one run can tell several problems. The result comes back even then, and the problem list decides
 * whether it may be used.
 */
#include "figure_source.h"

#include <functional>
#include <map>

#include "bank_rules.h"
#include "cp437.h"
#include "figure_descriptions.h"

namespace {

// quoted keeps a text apart from a bare word: a label's text must have it, and a drawing number
// must not.
struct token {
  std::string text;
  bool quoted = false;
};

// Words split at blanks; a quoted text is one word, with \" and \\ inside.
bool split_words(const std::string& line, std::vector<token>& words,
                 std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    token word;
    if (line[i] == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        // The closing mark ends the word even without a blank after it, so "a"b is two words. An
        // empty text "" is still a word and counts as an argument.
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // i already stands after the backslash, so this takes the escaped character itself and
          // steps over it.
          if (i < line.size() && (line[i] == '"' || line[i] == '\\')) {
            word.text += line[i++];
            continue;
          }
          error =
              "a backslash in a text is written \\\\ (and a quotation "
              "mark \\\")";
          return false;
        }
        word.text += c;
      }
      if (!closed) {
        error = "text has no closing quotation mark";
        return false;
      }
    } else {
      // A quotation mark inside a bare word is an ordinary character: 5"x" stays one word, which
      // then fails as a number.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
        word.text += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return true;
}

// UTF-8 to code page 437, refusing what the PC cannot show.
bool to_cp437(const std::string& utf8, std::string& out, std::string& error) {
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      // These codes are refused as typed bytes, so no tab or line control gets into a text that is
      // printed cell by cell.
      if (lead < 32 || lead == 127) {
        error = "text holds a control character";
        return false;
      }
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // The lead byte tells the length: 0xE2 means 3 bytes. A stray continuation byte, 0x80 to 0xBF,
    // gives 0 and is refused, as is a sequence cut off by the end of the text.
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > utf8.size()) {
      error = "text is not valid UTF-8";
      return false;
    }
    // The shift leaves the payload bits of the lead: 5 for two bytes, 4 for three, 3 for four. The
    // root sign E2 88 9A starts with 2, becomes 0x88 after the second byte and 0x221A after the
    // third.
    char32_t code = lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        error = "text is not valid UTF-8";
        return false;
      }
      code = code << 6 | (next & 0x3F);
    }
    const auto byte = cp437_from_unicode(code);
    if (!byte) {
      char name[32];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
      error = std::string("character ") + name + " has no code page 437 form";
      return false;
    }
    // One character becomes one byte here, which is what lets the overlay check count bytes as
    // screen cells.
    out += static_cast<char>(*byte);
    i += length;
  }
  return true;
}

// Reads one source once. The commands work through shared members: line_ is the line a problem is
// reported at, args_ holds the words after the command name, and result_ grows as lines are
// accepted.
class figure_reader {
 public:
  figure_reader(const source_file& source, figure_kind kind,
                problem_list& problems)
      : source_(source), kind_(kind), problems_(problems) {}

  figure_source read() {
    for (int i = 0; i < static_cast<int>(source_.lines.size()); ++i) {
      const std::string& line = source_.lines[i];
      if (is_comment(line) || is_blank(line)) continue;
      line_ = i + 1;
      read_command(line);
    }
    if (result_.description.empty()) {
      line_ = 0;
      problem(
          "the figure has no description: write what it shows in one or "
          "more lines description \"text\", for a student who cannot see "
          "the picture");
    } else if (const size_t length = utf8_length(result_.description);
               length > figure_description_most) {
      // The limit applies to the joined text of the description lines, so the problem is put at
      // the last of them.
      line_ = description_line_;
      problem("the description has " + std::to_string(length) +
              " characters; at most " +
              std::to_string(figure_description_most) +
              " fit the screen that shows it");
    }
    // Moves the member out, which leaves the reader without its result; read() is therefore called
    // once.
    return std::move(result_);
  }

 private:
  void problem(std::string message) {
    problems_.add(source_.path, line_, std::move(message));
  }

  void read_command(const std::string& line) {
    std::vector<token> words;
    std::string error;
    if (!split_words(line, words, error)) {
      problem(error);
      return;
    }
    // Relies on read() passing over blank lines, since a line without words would have no first
    // element.
    const std::string& name = words[0].text;
    args_.assign(words.begin() + 1, words.end());
    if (name == "label" || name == "question") {
      read_text(name == "question");
    } else if (name == "description") {
      read_description();
    } else if (name == "picture") {
      read_picture();
    } else {
      draw(name);
    }
  }

  // The numbers of the command; false (with the problem reported) when an
  // argument is not one or their count is not `count` (or, with `pairs`, at
  // least `count` and even after the first `lead` of them).
  bool numbers(const std::string& command, size_t count,
               std::vector<int>& values, bool pairs = false, size_t lead = 0) {
    values.clear();
    for (const token& t : args_) {
      // A number in quotation marks is refused, although its text would parse.
      const auto n = t.quoted ? std::nullopt : parse_int(t.text);
      if (!n) {
        problem(command + ": \"" + t.text + "\" is not a whole number");
        return false;
      }
      values.push_back(*n);
    }
    // The minimum is tested before the subtraction, so that cannot wrap below zero. For polygon,
    // count 7 and lead 1 mean a colour and three points; 8 numbers would leave half a point and
    // are refused.
    const bool right_count =
        pairs ? values.size() >= count && (values.size() - lead) % 2 == 0
              : values.size() == count;
    if (!right_count) {
      // usage_.at throws for an unknown name; draw() looks the command up before it comes here.
      problem(command + ": " + std::to_string(values.size()) +
              " numbers given; " + usage_.at(command));
      return false;
    }
    return true;
  }

  bool colour_ok(const std::string& command, int colour) {
    if (colour >= 0 && colour <= 3) return true;
    problem(command + ": colour " + std::to_string(colour) +
            " is not 0 to 3 (black, cyan, magenta, white)");
    return false;
  }

  // The range starts at 1, so a radius, step, dash or gap of zero or less never reaches the
  // canvas.
  bool positive(const std::string& command, const char* what, int value,
                int most) {
    if (value >= 1 && value <= most) return true;
    problem(command + ": " + what + " " + std::to_string(value) +
            " is not 1 to " + std::to_string(most));
    return false;
  }

  // Every coordinate of a command on the picture, before anything is drawn:
  // a shape is then bounded by the picture, whatever numbers were typed.
  // `axes` tells value by value what it is: 'x', 'y', or another letter for
  // a value that is no coordinate; the pattern repeats from `repeat` on.
  bool on_picture(const std::string& command, const std::vector<int>& v,
                  std::string_view axes, size_t repeat = std::string::npos) {
    // With "xyxy" the fifth value of line is past the pattern and has no repeat, so it gets '-'
    // and the colour is skipped. With "-xy" and repeat 1, value 0 is the colour and then x and y
    // take turns: value 3 takes axes[1], value 4 axes[2].
    for (size_t i = 0; i < v.size(); ++i) {
      const char axis =
          i < axes.size() ? axes[i]
          : repeat < axes.size()
              ? axes[repeat + (i - repeat) % (axes.size() - repeat)]
              : '-';
      if (axis != 'x' && axis != 'y') continue;
      const int most = axis == 'x' ? picture_width - 1 : picture_height - 1;
      if (v[i] >= 0 && v[i] <= most) continue;
      problem(command + ": " + axis + " " + std::to_string(v[i]) +
              " is outside the picture (" + axis + " 0 to " +
              std::to_string(most) + ")");
      return false;
    }
    return true;
  }

  // from skips the leading colour. A last value without a partner would be dropped, but numbers()
  // has refused such a count before.
  static std::vector<point> points_of(const std::vector<int>& v, size_t from) {
    std::vector<point> points;
    for (size_t i = from; i + 1 < v.size(); i += 2) {
      points.push_back({v[i], v[i + 1]});
    }
    return points;
  }

  // The order is fixed: known command, no shared picture, right arguments, and then the canvas.
  // Each branch returns on a bad argument, so a refused command leaves the picture and the command
  // list as they were.
  void draw(const std::string& command) {
    if (!usage_.contains(command)) {
      problem("unknown command \"" + command + "\"");
      return;
    }
    if (result_.shared_picture) {
      problem(command +
              ": a figure that shows another's picture draws "
              "nothing");
      return;
    }
    std::vector<int> v;
    bool inside = true;
    canvas& c = result_.picture;
    if (command == "line" || command == "rect" || command == "box") {
      // numbers() has to come first in each of these conditions: it fills v and proves its length,
      // and v[4] is read right after it.
      if (!numbers(command, 5, v) || !colour_ok(command, v[4]) ||
          !on_picture(command, v, "xyxy")) {
        return;
      }
      inside = command == "line" ? c.line({v[0], v[1]}, {v[2], v[3]}, v[4])
                                 : c.rectangle({v[0], v[1]}, {v[2], v[3]}, v[4],
                                               command == "box");
    } else if (command == "dash") {
      if (!numbers(command, 7, v) || !colour_ok(command, v[4]) ||
          !positive(command, "dash", v[5], picture_width) ||
          !positive(command, "gap", v[6], picture_width) ||
          !on_picture(command, v, "xyxy")) {
        return;
      }
      inside = c.dashed_line({v[0], v[1]}, {v[2], v[3]}, v[4], v[5], v[6]);
    } else if (command == "polyline" || command == "polygon" ||
               command == "fill") {
      // The colour and two points make 5 numbers; a closed shape needs three points, so 7.
      const size_t least = command == "polyline" ? 5 : 7;
      if (!numbers(command, least, v, true, 1) || !colour_ok(command, v[0])) {
        return;
      }
      if (!on_picture(command, v, "-xy", 1)) return;
      const auto points = points_of(v, 1);
      inside = command == "fill"
                   ? c.fill_polygon(points, v[0])
                   : c.polyline(points, v[0], command == "polygon");
    } else if (command == "circle" || command == "disc") {
      // The centre must lie on the picture, but the curve may still leave it: a circle at 10 10
      // with radius 50 passes here, and it is the canvas's answer that tells at the end.
      if (!numbers(command, 4, v) || !colour_ok(command, v[3]) ||
          !positive(command, "radius", v[2], picture_width) ||
          !on_picture(command, v, "xy")) {
        return;
      }
      inside = command == "disc" ? c.disc({v[0], v[1]}, v[2], v[3])
                                 : c.arc({v[0], v[1]}, v[2], 0, 360, v[3]);
    } else if (command == "arc") {
      if (!numbers(command, 6, v) || !colour_ok(command, v[5]) ||
          !positive(command, "radius", v[2], picture_width) ||
          !on_picture(command, v, "xy")) {
        return;
      }
      // The range allows arcs that start before 0 or pass 360, while a mistyped angle is stopped
      // before the canvas gets it.
      for (const int degrees : {v[3], v[4]}) {
        if (degrees < -360 || degrees > 720) {
          problem("arc: angle " + std::to_string(degrees) +
                  " is not -360 to 720 degrees");
          return;
        }
      }
      inside = c.arc({v[0], v[1]}, v[2], v[3], v[4], v[5]);
    } else if (command == "dot" || command == "bigdot") {
      if (!numbers(command, 3, v) || !colour_ok(command, v[2]) ||
          !on_picture(command, v, "xy")) {
        return;
      }
      inside = command == "dot" ? c.plot(v[0], v[1], v[2])
                                : c.big_dot({v[0], v[1]}, v[2]);
    } else if (command == "axes") {
      if (!numbers(command, 8, v) || !colour_ok(command, v[7]) ||
          !positive(command, "step", v[6], picture_width) ||
          !on_picture(command, v, "xyxxyy")) {
        // The pattern above follows the argument order of axes, origin first, then both x ends and
        // then both y ends, unlike the corner pairs of the other commands.
        return;
      }
      inside = c.axes({v[0], v[1]}, v[2], v[3], v[4], v[5], v[6], v[7]);
    } else if (command == "grid") {
      if (!numbers(command, 6, v) || !colour_ok(command, v[5]) ||
          !positive(command, "step", v[4], picture_width) ||
          !on_picture(command, v, "xyxy")) {
        return;
      }
      inside = c.grid({v[0], v[1]}, {v[2], v[3]}, v[4], v[5]);
    }
    // Set even if the shape ran off the picture, so a later picture command is still refused.
    result_.draws = true;
    result_.commands.push_back({command, v});
    if (!inside) {
      problem(command + " runs outside the picture (x 0 to 319, y 0 to 199)");
    }
  }

  void read_text(bool question) {
    const char* command = question ? "question" : "label";
    if (kind_ == figure_kind::logo) {
      problem(std::string("the logo has no overlay texts (") + command + ")");
      return;
    }
    // A text without quotation marks would fall into several words at its blanks, so the mark is
    // required even for a single word.
    if (args_.size() != 3 || !args_[2].quoted) {
      problem(std::string(command) + " row col \"text\" expected");
      return;
    }
    const auto row = parse_int(args_[0].text);
    const auto col = parse_int(args_[1].text);
    if (!row || !col) {
      problem(std::string(command) + ": row and column must be whole numbers");
      return;
    }
    // The place may still lie off the grid here; that is for check_overlay to find. The line is
    // stored with the item so that it can name it.
    overlay_item item{{*row, *col}, {}, question, line_};
    std::string error;
    if (!to_cp437(args_[2].text, item.text, error)) {
      problem(std::string(command) + ": " + error);
      return;
    }
    result_.overlay.push_back(std::move(item));
  }

  void read_description() {
    if (args_.size() != 1 || !args_[0].quoted) {
      problem("description \"text\" expected");
      return;
    }
    // The converted text is thrown away: the conversion only proves that each character has a code
    // page 437 form. The description itself is kept in UTF-8.
    std::string shown;
    std::string error;
    if (!to_cp437(args_[0].text, shown, error)) {
      problem("description: " + error);
      return;
    }
    if (is_blank(args_[0].text)) {
      problem("description: the text is blank");
      return;
    }
    // Several description lines become one text, joined by a single blank: "a horizontal leg of"
    // and "4, and" read on as "a horizontal leg of 4, and".
    if (!result_.description.empty()) result_.description += ' ';
    result_.description += trim(args_[0].text);
    description_line_ = line_;
  }

  void read_picture() {
    if (kind_ != figure_kind::skill) {
      problem("only a skill-builder figure can show another's picture");
      return;
    }
    // Together with the test in draw() this keeps a figure to one source of its picture: it either
    // draws or shares, whichever comes first.
    if (args_.size() != 1 || result_.shared_picture || result_.draws) {
      problem("\"picture zelmNN\" comes once, before any drawing");
      return;
    }
    const std::string& name = args_[0].text;
    int number = 0;
    if (name.size() == 6 && name.starts_with("zelm")) {
      // Text that is no number becomes 0 and fails the range test below, as does a name of the
      // wrong length: zelm09 gives 9, zelmxx and zelm9 give 0.
      number = parse_int(name.substr(4)).value_or(0);
    }
    if (number < 1 || number > skill_figure_count) {
      problem("picture \"" + name + "\" is not zelm01 to zelm23");
      return;
    }
    result_.shared_picture = name + ".gs";
    result_.shared_picture_line = line_;
  }

  // Source and problem list are held by reference and must outlive the reader.
  const source_file& source_;
  figure_kind kind_;
  problem_list& problems_;
  figure_source result_;
  std::vector<token> args_;
  int line_ = 0;
  int description_line_ = 0;
  // Serves as the list of known drawing commands and as the help shown for a wrong count. A new
  // command needs an entry here and a branch in draw(): without the entry it is unknown, and
  // without the branch it would be recorded but draw nothing.
  const std::map<std::string, std::string> usage_ = {
      {"line", "line x1 y1 x2 y2 colour"},
      {"dash", "dash x1 y1 x2 y2 colour on off"},
      {"polyline", "polyline colour x1 y1 x2 y2 ..."},
      {"polygon", "polygon colour x1 y1 x2 y2 x3 y3 ..."},
      {"fill", "fill colour x1 y1 x2 y2 x3 y3 ..."},
      {"rect", "rect x1 y1 x2 y2 colour"},
      {"box", "box x1 y1 x2 y2 colour"},
      {"circle", "circle cx cy r colour"},
      {"disc", "disc cx cy r colour"},
      {"arc", "arc cx cy r from to colour"},
      {"dot", "dot x y colour"},
      {"bigdot", "bigdot x y colour"},
      {"axes", "axes ox oy x1 x2 y1 y2 step colour"},
      {"grid", "grid x1 y1 x2 y2 step colour"},
  };
};

}  // namespace

// Uses a fresh reader for each source, so nothing carries over from one figure to the next.
figure_source parse_figure(const source_file& source, figure_kind kind,
                           problem_list& problems) {
  return figure_reader(source, kind, problems).read();
}
