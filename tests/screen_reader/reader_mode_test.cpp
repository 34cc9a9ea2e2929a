// The screen-reader mode as the terminal receives it: the programs run in a
// pseudo-terminal with ZEL_SCREEN_READER=1 over the bundled course, and the
// tests read the bytes they write and the screen those bytes make.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "program_test.h"

void PrintTo(const screen_position& p, std::ostream* os) {
  *os << "(" << p.row << ", " << p.col << ")";
}

namespace {

constexpr milliseconds settle{150};

class reader_mode : public program_test {
 protected:
  reader_mode() : program_test("zel_tst", "") {
    // The bundled course is copied in whole at each start.
    course_tables = false;
    wait_limit = milliseconds(4000);
  }

  // `program` over a fresh copy of the bundled course, in words unless
  // `in_words` is false, with `scores` as its score file where given.
  void start_on_course(const char* program, bool in_words = true,
                       const std::string* scores = nullptr) {
    zel_fixtures::copy_course(folder.path());
    if (scores != nullptr) folder.write_file("sm_zel.dat", *scores);
    session_options options;
    if (in_words) options.extra_env.push_back("ZEL_SCREEN_READER=1");
    start_executable(program_path(program), {}, options);
  }
  void settled() { expect_settled(settle); }
  // What the program wrote in answer to the key.
  std::string answer_to(key k) {
    const size_t before = run->output().size();
    run->send_key(k);
    settled();
    return run->output().substr(before);
  }
  std::string answer_to(std::string_view text) {
    const size_t before = run->output().size();
    run->send_text(text);
    settled();
    return run->output().substr(before);
  }
  // The cursor stands just after `text`, which the screen shows.
  void expect_cursor_after(std::string_view text) {
    const auto at = run->find(text);
    ASSERT_TRUE(at) << text << "\n" << run->dump();
    const screen_position want{at->row,
                               at->col + static_cast<int>(text.size())};
    EXPECT_EQ(run->cursor(), want) << text << "\n" << run->dump();
  }
  // Test mode's help page 0, whole.
  void reach_help() {
    ASSERT_NO_FATAL_FAILURE(expect_text("Press the SPACE BAR to begin"));
    settled();
  }
  // Test mode, past help page 0 to question 1.
  void first_question() {
    start_on_course("zel_tst");
    ASSERT_NO_FATAL_FAILURE(reach_help());
    answer_to(key::space);
    ASSERT_TRUE(run->find("QUESTION:  01")) << run->dump();
  }
};

// The rows a stretch of output addresses, in the order it addresses them.
std::vector<int> rows_addressed(const std::string& bytes) {
  static const std::regex address("\x1b\\[(\\d+);(\\d+)H");
  std::vector<int> rows;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), address);
       it != std::sregex_iterator(); ++it) {
    rows.push_back(std::stoi((*it)[1]));
  }
  return rows;
}

TEST_F(reader_mode, changes_go_out_top_to_bottom_as_whole_lines) {
  first_question();
  struct {
    const char* what;
    key k;
  } const keys[] = {{"a mark moved", key::right},
                    {"the time told", key::f7},
                    {"the status box", key::f8},
                    {"the box closed", key::space},
                    {"help", key::f1},
                    {"help closed", key::space}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.what);
    const std::string bytes = answer_to(k.k);
    const std::vector<int> rows = rows_addressed(bytes);
    ASSERT_FALSE(rows.empty());
    // Every row is begun at its first column and none is gone back to;
    // the last address places the cursor.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end() - 1)) << bytes;
    static const std::regex mid_row("\x1b\\[\\d+;([2-9]|\\d\\d+)H");
    const size_t last = bytes.rfind("\x1b[");
    const std::string writes = bytes.substr(0, last);
    std::smatch m;
    std::string rest = writes;
    while (std::regex_search(rest, m, mid_row)) {
      // A jump inside a row only erases what the row held beyond its text.
      const std::string after = m.suffix().str();
      EXPECT_TRUE(after.starts_with("\x1b[K") ||
                  after.starts_with("\x1b[m\x1b[K") ||
                  after.find("\x1b[K") < 12)
          << bytes;
      rest = after;
    }
  }
}

TEST_F(reader_mode, the_cursor_ends_where_the_change_ends) {
  first_question();
  answer_to(key::right);
  expect_cursor_after(" MARKED: A");
  answer_to(key::left);
  expect_cursor_after(" MARKED: SKIP");
  // Question 2 takes the letters F to K, and its mark starts on SKIP as the
  // last one stood: the answer row is the last change.
  answer_to("c");
  ASSERT_TRUE(run->find("QUESTION:  02")) << run->dump();
  expect_cursor_after("SKIP    F      G      H      J      K");
  answer_to(key::f7);
  const auto told = run->find("TIME LEFT: ");
  ASSERT_TRUE(told) << run->dump();
  EXPECT_EQ(run->cursor().row, told->row);
  const std::string line = run->row_text(told->row);
  EXPECT_EQ(run->cursor().col, static_cast<int>(line.find_last_not_of(' ')) + 1)
      << line;
}

TEST_F(reader_mode, nothing_is_written_while_the_student_thinks) {
  struct {
    bool in_words;
    bool writes;
  } const cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in_words ? "screen reader" : "designed screen");
    start_on_course("zel_tst", c.in_words);
    ASSERT_NO_FATAL_FAILURE(reach_help());
    answer_to(key::space);
    const uint64_t before = run->bytes_received();
    // The clock turns over at least twice.
    run->take_output(milliseconds(2300));
    while (run->take_output(milliseconds(50))) {
    }
    EXPECT_EQ(run->bytes_received() != before, c.writes);
    run->send_key(key::escape);
    expect_end();
    run.reset();
  }
}

// Unasked, the time is told once as it passes 10 minutes left, on the mark's
// line, and nothing else is written meanwhile.
TEST_F(reader_mode, ten_minutes_left_are_told_as_one_line) {
  const std::string scores =
      "NEW STUDENT\r\n0602\r\n0602\r\n1\r\n99\r\n" + std::string(60, '0');
  start_on_course("zel_tst", true, &scores);
  ASSERT_NO_FATAL_FAILURE(reach_help());
  answer_to(key::space);
  ASSERT_TRUE(run->find(" MARKED: SKIP")) << run->dump();
  const size_t before = run->output().size();
  // Two seconds of the clock and more.
  wait_limit = milliseconds(5000);
  ASSERT_NO_FATAL_FAILURE(expect_text("10 minutes left"));
  const std::string told = run->output().substr(before);
  EXPECT_TRUE(run->find(" MARKED: SKIP   10 minutes left")) << run->dump();
  // One row, begun at its first column.
  EXPECT_EQ(rows_addressed(told).size(), 1u) << told;
  EXPECT_NE(told.find("\x1b[23;1H"), std::string::npos) << told;
}

TEST_F(reader_mode, marks_symbols_and_frames_are_in_words) {
  first_question();
  const std::string screen = run->dump();
  EXPECT_EQ(screen.find("│"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("[ ]"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("===="), std::string::npos) << screen;
  answer_to("c");
  answer_to("g");
  // Question 3 holds "2x~4": a speech engine would misread the square.
  EXPECT_TRUE(run->find("2x squared - 3x + 1")) << run->dump();
}

TEST_F(reader_mode, the_figure_is_offered_and_shown_in_words) {
  first_question();
  answer_to("c");
  EXPECT_TRUE(run->find("<F9> FIGURE IN WORDS")) << run->dump();
  answer_to(key::f9);
  EXPECT_TRUE(run->find("THE FIGURE IN WORDS")) << run->dump();
  EXPECT_TRUE(run->find("Two spinners side by side")) << run->dump();
  answer_to(key::space);
  EXPECT_TRUE(run->find("QUESTION:  02")) << run->dump();
}

TEST_F(reader_mode, the_menu_tells_locked_options_and_follows_the_cursor) {
  start_on_course("zel_ret");
  ASSERT_NO_FATAL_FAILURE(expect_text("<ESC> EXIT"));
  settled();
  EXPECT_TRUE(run->find("B.  Explanation Mode, not available yet"))
      << run->dump();
  EXPECT_FALSE(run->find("**")) << run->dump();
  const std::string moved = answer_to(key::down);
  const auto option = run->find("C.  Tutorial Mode");
  ASSERT_TRUE(option) << run->dump();
  EXPECT_EQ(run->cursor().row, option->row);
  // Only the cursor moves: no text changes.
  EXPECT_EQ(moved.find_first_not_of("\x1b[0123456789;H"), std::string::npos)
      << moved;
}

}  // namespace
