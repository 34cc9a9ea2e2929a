#include "figures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dos_text.h"
#include "figure_descriptions.h"
#include "pc.h"
#include "screen.h"
#include "symbols.h"

figure_tables figures = {};
int figure_question_number = 0;

namespace {

constexpr int picture_records_max = 16000;
constexpr int record_bytes = 3;
constexpr uint8_t missing_byte = 0xFF;
constexpr int graph_prompt_attr = attr_light_magenta;

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using picture_file = std::unique_ptr<std::FILE, file_closer>;

// A plain file only: a pipe or a device in a picture's place is not waited
// on. The readers take no more of it than a picture can hold.
picture_file open_or_exit(const char* name, const char* tag) {
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    error_exit(error_cannot_open, tag);
  }
  picture_file file(fd >= 0 ? ::fdopen(fd, "rb") : nullptr);
  if (!file) {
    if (fd >= 0) ::close(fd);
    error_exit(error_cannot_open, tag);
  }
  return file;
}

// The marks the course compiler writes beside a picture ("zelm17.g1.art"),
// which character art draws with glyphs; none where there is no such file.
std::string marks_of(const char* picture) {
  std::string text;
  const std::string name = std::string(picture) + ".art";
  if (load_dos_text(name.c_str(), text) != text_read::ok) return {};
  return text;
}

void console_print(const char* text) {
  console_write(text, std::strlen(text));
}

}  // namespace

int load_picture(std::FILE* file, uint8_t* vram) {
  uint8_t bytes[picture_records_max * record_bytes];
  const size_t length = std::fread(bytes, 1, sizeof bytes, file);
  int records = 0;
  // A record needs its two offset bytes; a missing value byte reads as
  // 0xFF, as the end of file does on the PC.
  for (size_t at = 0; at + 2 <= length; at += record_bytes, ++records) {
    const unsigned offset = bytes[at] | (bytes[at + 1] << 8);
    const uint8_t value = at + 2 < length ? bytes[at + 2] : missing_byte;
    if (offset < graphics_bytes) vram[offset] = value;
  }
  return records;
}

void load_logo(std::FILE* file, uint8_t* vram) {
  const size_t length = std::fread(vram, 1, graphics_bytes, file);
  std::memset(vram + length, missing_byte, graphics_bytes - length);
}

void switch_video_mode(int mode) {
  bios_set_video_mode(mode);
}

void graphics_probe() {
  video_ask_graphics();
  // The probe leaves the start-up mode's screen cleared.
  switch_video_mode(bios_get_video_mode());
}

int graphics_unavailable() {
  static const int unavailable = [] {
    // The screen-reader mode offers every figure in words, picture or none.
    if (screen_reader_mode()) return 0;
    return video_graphics_available() ? 0 : 1;
  }();
  return unavailable;
}

void take_figures(const char* file_name, int last, bool trailing_blank) {
  figures.entries = read_figure_table(file_name);
  if (static_cast<int>(figures.entries.size()) > last + 1) {
    figures.entries.resize(last + 1);
  }
  figures.continue_trailing_blank = trailing_blank;
}

bool figure_known(int figure) {
  return figure >= 1 && static_cast<size_t>(figure) < figures.entries.size();
}

bool figure_prompted(int figure) {
  return figure_known(figure) && figures.entries[figure].graph_prompt;
}

void graph_prompt(int question_lines, int figure) {
  if (!figure_prompted(figure)) return;
  if (screen_reader_mode() ||
      (graphics_unavailable() == 1 && figure_described(figure))) {
    // Centred on the point of the other two.
    window_xy(frame_window, question_lines + 4, 27);
    window_puts(frame_window, " <F9> FIGURE IN WORDS ", graph_prompt_attr);
  } else if (graphics_unavailable() == 0) {
    window_xy(frame_window, question_lines + 4, 32);
    window_puts(frame_window, " <F9> GRAPH ", graph_prompt_attr);
  } else {
    window_xy(frame_window, question_lines + 4, 26);
    window_puts(frame_window, " (SEE MANUAL for GRAPH) ", graph_prompt_attr);
  }
}

void figure_overlay(int figure) {
  cursor_xy(1, 1);
  char heading[32];
  std::snprintf(heading, sizeof heading, "%s%d", " QUESTION #",
                figure_question_number);
  console_print(heading);
  if (!figure_known(figure)) return;
  for (const overlay_text& text : figures.entries[figure].texts) {
    cursor_xy(text.row, text.col);
    console_print(text.text.c_str());
  }
}

void graph_continue() {
  static constexpr char line[] = "          <SPACE BAR> CONTINUE ";
  cursor_xy(23, 0);
  console_write(line, sizeof line - (figures.continue_trailing_blank ? 1 : 2));
  wait_for_character(' ');
}

bool graph_available(int figure) {
  return figure_known(figure) &&
         (graphics_unavailable() == 0 || figure_described(figure));
}

void show_graph(int figure) {
  if (!graph_available(figure)) return;
  // The Space bar that ends the figure is read through window 0, and a key
  // read on its bottom row moves its cursor up a row: put it back.
  const window_position cursor = window_cursor(frame_window);
  if (graphics_unavailable() == 0) {
    load_graph(figures.entries[figure].picture.c_str(), figure);
  } else {
    describe_graph(figure);
  }
  window_xy(frame_window, cursor.row, cursor.col);
}

void load_graph(const char* file_name, int figure) {
  if (screen_reader_mode()) {
    describe_graph(figure);
    return;
  }
  window_open(figure_save_window);
  switch_video_mode(4);
  {
    // On failure the program ends here, in mode 4: the error lines are
    // written into the grid over the black picture.
    picture_file file = open_or_exit(file_name, "LOAD_GRAPH");
    load_picture(file.get(), graphics_memory());
  }
  graphics_marks(marks_of(file_name));
  figure_overlay(figure);
  graph_continue();
  switch_video_mode(3);
  window_close(figure_save_window, 0);
}

void display() {
  const int startup_mode = bios_get_video_mode();
  {
    picture_file file = open_or_exit("zellogo.pic", "DISPLAY");
    switch_video_mode(4);
    load_logo(file.get(), graphics_memory());
  }
  // A line end on the bottom row scrolls the logo up by one character row.
  cursor_xy(24, 0);
  console_print("\n");
  // More than five seconds and at most six; keys typed meanwhile wait.
  const uint32_t t0 = clock_seconds();
  sleep_until_second(t0 + 6);
  switch_video_mode(startup_mode);
}
