/*
 * Keeps one answer about the terminal's graphics for the whole process, in two file-level
 * optionals the functions share. Asking fills the first, unless the environment already hands over
 * an answer; settling moves its result to the second and into the environment. A frame requested
 * before that is built from a default-constructed probe result.
 */
#include "graphics_mode.h"

#include <cstdlib>

#include "terminal_probe.h"

namespace {

// The question while it is out, and the answer once it is settled (taken
// from the environment, or from the terminal).
std::optional<graphics_question> question;
std::optional<graphics_probe_result> settled;

}  // namespace

void graphics_mode_ask(int out_fd, bool colours) {
  if (question || settled) return;
  if (const char* handed = std::getenv(graphics_handoff_variable)) {
    // A hand-off that yields no result leaves this empty, and the terminal is asked after all.
    settled = graphics_from_handoff(handed, out_fd);
    if (settled) return;
  }
  question.emplace(out_fd, colours);
  if (question->answered()) graphics_mode_settle();
}

void graphics_mode_take_answer(std::string_view answer) {
  if (!question) return;  // the answer to an earlier question, come late
  question->take(answer);
  if (question->answered()) graphics_mode_settle();
}

std::optional<uint64_t> graphics_mode_waiting() {
  if (!question) return std::nullopt;
  return question->deadline();
}

void graphics_mode_settle() {
  if (!question) return;
  settled = question->result();
  setenv(graphics_handoff_variable,
         graphics_handoff_text(*settled, question->out_fd()).c_str(), 1);
  // Comes last, because the hand-off text above still reads the descriptor from the question.
  question.reset();
}

bool graphics_mode_available() {
  return settled && settled->path != graphics_path::none;
}

std::string graphics_mode_frame(const uint8_t* picture, const text_grid& grid,
                                std::string_view marks, int cols, int rows) {
  return graphics_view_frame_kept(picture, grid, settled.value_or(graphics_probe_result{}), cols,
                                  rows, marks);
}

std::string graphics_mode_leave() {
  return graphics_view_leave(settled.value_or(graphics_probe_result{}));
}
