// From F9 to the bytes for the terminal: the picture file read into
// graphics memory and the whole frame encoded, picture and labels.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "figures.h"
#include "graphics_view.h"
#include "pc.h"

namespace {

// A picture file as a figure has: a drawing of lines and shaded areas, about
// half the visible bytes non-zero.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> figure_file() {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(),
                                                       std::fclose);
  for (unsigned offset = 0; offset < 0x3F40; offset += 2) {
    if ((offset & 0x1FFF) >= 0x1F40) continue;
    const uint8_t record[3] = {static_cast<uint8_t>(offset & 0xFF),
                               static_cast<uint8_t>(offset >> 8),
                               static_cast<uint8_t>(offset * 37 >> 3)};
    std::fwrite(record, 1, sizeof record, file.get());
  }
  return file;
}

void fill_grid(text_grid& grid) {
  grid = {};
  const char* lines[] = {" QUESTION #12", "What is the probability that both",
                         "spinners will show the same number",
                         "after each is spun?",
                         "          <SPACE BAR> CONTINUE"};
  const int rows[] = {1, 18, 19, 20, 23};
  for (int i = 0; i < 5; ++i) {
    std::memcpy(&grid[rows[i]][1], lines[i], std::strlen(lines[i]));
  }
  for (int label = 0; label < 14; ++label)
    grid[5 + label / 2][7 + label] = '1' + label % 9;
}

// `kept`: through the frames a program keeps, as a repeat F9 shows the
// figure; else encoded afresh, as the first F9 does.
void figure_frame(benchmark::State& state, graphics_path path, int cols,
                  int rows, int cell_w, int cell_h, bool kept = false) {
  auto file = figure_file();
  std::array<uint8_t, graphics_bytes> vram{};
  text_grid grid;
  graphics_probe_result how;
  how.path = path;
  how.cell_width_px = cell_w;
  how.cell_height_px = cell_h;
  size_t bytes = 0;
  for (auto _ : state) {
    std::rewind(file.get());
    vram.fill(0);
    load_picture(file.get(), vram.data());
    fill_grid(grid);
    std::string frame =
        kept ? graphics_view_frame_kept(vram.data(), grid, how, cols, rows)
             : graphics_view_frame(vram.data(), grid, how, cols, rows);
    bytes = frame.size();
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["frame_bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK_CAPTURE(figure_frame, sixel_80x25, graphics_path::sixel, 80, 25, 10,
                  20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(figure_frame, sixel_200x60, graphics_path::sixel, 200, 60, 10,
                  20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(figure_frame, symbols_80x25, graphics_path::symbols, 80, 25,
                  0, 0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(figure_frame, symbols_200x60, graphics_path::symbols, 200, 60,
                  0, 0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_CAPTURE(figure_frame, sixel_80x25_repeat, graphics_path::sixel, 80,
                  25, 10, 20, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
