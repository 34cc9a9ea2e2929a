#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "program_test.h"

namespace {

// Long enough for a lone ESC to be taken as the ESC key, and for a key that
// changes nothing to have shown that it changes nothing.
const milliseconds quiet(150);

constexpr int mark_row = 22;
constexpr int mark_cols[] = {24, 36};  // No, Yes
constexpr int field_row = 22, field_col = 38, field_width = 22;

const std::string esc = "\x1b";
const std::string enter = "\r";

// A score file from an earlier student, which declining must leave alone.
const std::string old_scores =
    "Earlier Student\r\n1234\r\n1234\r\n1\r\n99\r\n"
    "120390000000000000000000000000000000000000000000000000000000";

std::string fresh_scores(const std::string& name) {
  return name + "\r\n3600\r\n3600\r\n0\r\n99\r\n" + std::string(60, '0');
}

// zel_clr as the menu starts it, in a folder that holds no more than the
// score file a test gives it.
class clear_score_file : public program_test {
 protected:
  clear_score_file() : program_test("zel_clr", "", {"exec"}) {
    course_tables = false;
    wait_limit = milliseconds(5000);
  }
  // Each key sent, and answered by the program, before the next.
  void press(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
      run->send_text(k);
      expect_settled(quiet);
    }
  }
};

// Started on an earlier student's score file, the mark on No.
class zel_clr : public clear_score_file {
 protected:
  void SetUp() override {
    folder.write_file("sm_zel.dat", old_scores);
    start_program();
    ASSERT_TRUE(wait_for_mark(0)) << run->dump();
  }

  bool wait_for_mark(int choice) {
    return run->wait_until(
        [&] {
          return run->cell(mark_row, mark_cols[choice]).character == 'X' &&
                 run->cell(mark_row, mark_cols[1 - choice]).character == ' ';
        },
        wait_limit);
  }

  void confirm_yes() {
    run->send_text("y");
    expect_text("Enter Student Name: ");
  }

  std::string field() const {
    return run->row_text(field_row).substr(field_col, field_width);
  }

  // The field shows exactly `name`, with the cursor after it.
  bool wait_for_field(const std::string& name) {
    std::string shown = name + std::string(field_width - name.size(), ' ');
    screen_position after{field_row,
                          field_col + std::min<int>(name.size(), 21)};
    return run->wait_until(
        [&] { return field() == shown && run->cursor() == after; }, wait_limit);
  }

  void expect_ends_with(const std::string& scores) {
    expect_end(157);
    EXPECT_EQ(folder.read_file("sm_zel.dat"), scores);
  }
};

TEST_F(zel_clr, first_screen_texts_and_attributes) {
  expect_settled(milliseconds(50));
  const std::string title = " ZEL MATH - [Clear Score File] ";
  EXPECT_EQ(run->row_text(0).substr(23, title.size()), title) << run->dump();
  for (int col = 23; col < 23 + int(title.size()); ++col) {
    EXPECT_EQ(run->cell(0, col).attribute, 7) << col;
  }
  EXPECT_EQ(run->cell(0, 0).character, 0xDA);
  EXPECT_EQ(run->cell(0, 78).character, 0xBF);
  EXPECT_EQ(run->cell(24, 0).character, 0xC0);
  EXPECT_EQ(run->cell(24, 78).character, 0xD9);

  struct {
    int row;
    std::string text;
  } lines[] = {
      {6, "This function allows the user to clear the score file of any"},
      {8, "previously entered data."},
      {10, "It will also reset the timer to 60 minutes."},
      {13, "Enter 'Y' to clear score file and enter your name, or enter 'N'"},
      {15, "to return to the Menu without changing the score file."},
  };
  for (const auto& line : lines) {
    EXPECT_EQ(run->row_text(line.row).substr(9, line.text.size()), line.text);
    for (int col = 9; col < 9 + int(line.text.size()); ++col) {
      EXPECT_EQ(run->cell(line.row, col).attribute, 3)
          << line.row << "," << col;
    }
  }

  const std::string confirm = " Clear score file : No[X]  or  Yes[ ] ";
  EXPECT_EQ(run->row_text(mark_row).substr(1, confirm.size()), confirm);
  for (int col = 1; col < 1 + int(confirm.size()); ++col) {
    EXPECT_EQ(run->cell(mark_row, col).attribute, col == 24 ? 3 : 7) << col;
  }
}

TEST_F(zel_clr, the_mark_moves_with_space_and_cursor_keys_and_wraps) {
  struct {
    std::string key;
    int mark;
  } steps[] = {
      {" ", 1},
      {" ", 0},
      {terminal_session::key_bytes(key::right), 1},
      {terminal_session::key_bytes(key::right), 0},
      {terminal_session::key_bytes(key::left), 1},
      {terminal_session::key_bytes(key::left, cursor_keys::application), 0},
  };
  for (const auto& step : steps) {
    run->send_text(step.key);
    ASSERT_TRUE(wait_for_mark(step.mark)) << run->dump();
    EXPECT_EQ(run->cell(mark_row, mark_cols[step.mark]).attribute, 3);
    EXPECT_EQ(run->cell(mark_row, mark_cols[1 - step.mark]).attribute, 7);
  }
  // Neither ESC nor other keys do anything here.
  press({esc, "x", terminal_session::key_bytes(key::f1), "7"});
  EXPECT_TRUE(wait_for_mark(0));
  EXPECT_TRUE(run->find("Clear score file"));
  expect_running();
}

struct key_way {
  const char* name;
  std::vector<std::string> keys;
};

void PrintTo(const key_way& c, std::ostream* out) {
  *out << c.name;
}

// With an earlier student's score file, or with none.
class declines : public clear_score_file,
                 public testing::WithParamInterface<std::tuple<key_way, bool>> {
};

TEST_P(declines, leaves_the_score_file_as_it_was) {
  const auto& [way, file_exists] = GetParam();
  if (file_exists) folder.write_file("sm_zel.dat", old_scores);
  start_program();
  expect_text("Yes[ ]");
  press(way.keys);
  EXPECT_TRUE(run->wait_exit(wait_limit).exited_with(157))
      << way.keys.size() << " keys\n"
      << run->dump();
  if (file_exists) {
    EXPECT_EQ(folder.read_file("sm_zel.dat"), old_scores);
  } else {
    EXPECT_FALSE(folder.exists("sm_zel.dat"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    ways, declines,
    testing::Combine(
        testing::Values(key_way{"n", {"n"}}, key_way{"upper_n", {"N"}},
                        key_way{"enter", {enter}},
                        key_way{"space_twice_enter", {" ", " ", enter}},
                        // n answers No wherever the mark is
                        key_way{"space_n", {" ", "n"}},
                        key_way{"esc_enter", {esc, enter}}),
        testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_with_a_score_file"
                                      : "_without_a_score_file");
    });

TEST_F(zel_clr, yes_and_a_name_write_a_fresh_score_file) {
  confirm_yes();
  EXPECT_FALSE(run->find("This function")) << run->dump();
  EXPECT_EQ(run->cell(22, 18).attribute, 7);
  EXPECT_TRUE(wait_for_field("")) << run->dump();
  run->send_text("Ann Lee");
  ASSERT_TRUE(wait_for_field("Ann Lee")) << run->dump();
  run->send_text(enter);
  expect_ends_with(fresh_scores("Ann Lee"));
  EXPECT_TRUE(run->find("U P D A T I N G")) << run->dump();
}

class confirms : public clear_score_file,
                 public testing::WithParamInterface<key_way> {};

TEST_P(confirms, every_way_to_yes_reaches_the_name) {
  start_program();
  expect_text("Yes[ ]");
  press(GetParam().keys);
  expect_text("Enter Student Name: ");
  run->send_text("Kim\r");
  expect_end(157);
  EXPECT_EQ(folder.read_file("sm_zel.dat"), fresh_scores("Kim"));
}

INSTANTIATE_TEST_SUITE_P(
    ways, confirms,
    testing::Values(
        key_way{"upper_y", {"Y"}}, key_way{"space_enter", {" ", enter}},
        key_way{"left_enter", {terminal_session::key_bytes(key::left), enter}},
        key_way{
            "application_right_enter",
            {terminal_session::key_bytes(key::right, cursor_keys::application),
             enter}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(zel_clr, twenty_two_characters_complete_the_name_without_enter) {
  confirm_yes();
  const std::string name = "Abcdefghij Klmnopqrstu";
  ASSERT_EQ(name.size(), 22u);
  run->send_text(name);
  expect_ends_with(fresh_scores(name));
}

TEST_F(zel_clr, backspace_and_keys_without_a_character_take_back_one) {
  confirm_yes();
  run->send_text("Abcd");
  ASSERT_TRUE(wait_for_field("Abcd")) << run->dump();
  struct {
    std::string key;
    std::string shown;
  } steps[] = {
      {terminal_session::key_bytes(key::backspace), "Abc"},
      {terminal_session::key_bytes(key::ctrl_h), "Ab"},
      {terminal_session::key_bytes(key::up), "A"},
      {terminal_session::key_bytes(key::f2), ""},
      {terminal_session::key_bytes(key::backspace), ""},
      {terminal_session::key_bytes(key::left, cursor_keys::application), ""},
      {"Z", "Z"},
  };
  for (const auto& step : steps) {
    run->send_text(step.key);
    expect_settled(quiet);
    ASSERT_TRUE(wait_for_field(step.shown)) << run->dump();
  }
  run->send_text("ed\r");
  expect_ends_with(fresh_scores("Zed"));
}

TEST_F(zel_clr, characters_the_name_refuses_leave_the_field_as_it_was) {
  confirm_yes();
  run->send_text("Al");
  ASSERT_TRUE(wait_for_field("Al")) << run->dump();
  for (std::string refused : {"{", "|", "}", "~", "\x01", "\t", "\xC2\xA3"}) {
    run->send_text(refused);
    expect_settled(quiet);
    EXPECT_TRUE(wait_for_field("Al")) << int(uint8_t(refused[0])) << "\n"
                                      << run->dump();
  }
  run->send_text(enter);
  expect_ends_with(fresh_scores("Al"));
}

// The letters of the PC's character set are names' letters too: typed in
// UTF-8, shown as typed, kept in the score file as the PC's bytes. A letter
// the PC lacks cannot be kept, and the field says so instead of losing it
// unseen.
TEST_F(zel_clr, the_pcs_letters_are_kept_and_others_are_refused_aloud) {
  confirm_yes();
  run->send_text("Zo\u00eb \u00d1u\u00f1ez");
  ASSERT_TRUE(
      wait_for_field("Zo\x89 \xa5u\xa4"
                     "ez"))
      << run->dump();
  EXPECT_FALSE(run->find("cannot be kept")) << run->dump();
  run->send_text("\u0141");  // L with stroke: not in the PC's set
  expect_text("That character cannot be kept in a name");
  EXPECT_TRUE(
      wait_for_field("Zo\x89 \xa5u\xa4"
                     "ez"))
      << run->dump();
  // The next key takes the words away again.
  run->send_text("\u00df");
  ASSERT_TRUE(
      wait_for_field("Zo\x89 \xa5u\xa4"
                     "ez\xe1"))
      << run->dump();
  EXPECT_FALSE(run->find("cannot be kept")) << run->dump();
  run->send_text(enter);
  expect_ends_with(
      fresh_scores("Zo\x89 \xa5u\xa4"
                   "ez\xe1"));
}

TEST_F(zel_clr, an_at_sign_is_written_literally_and_recolours_nothing) {
  confirm_yes();
  run->send_text("A");
  ASSERT_TRUE(wait_for_field("A")) << run->dump();
  std::vector<uint8_t> before;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      before.push_back(run->cell(row, col).attribute);
    }
  }
  run->send_text("@b@");
  ASSERT_TRUE(wait_for_field("A@b@")) << run->dump();
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      bool typed = row == field_row && col > field_col && col < field_col + 4;
      uint8_t expected = before[row * 80 + (typed ? field_col : col)];
      EXPECT_EQ(run->cell(row, col).attribute, expected) << row << "," << col;
    }
  }
  run->send_text(enter);
  expect_ends_with(fresh_scores("A@b@"));
}

TEST_F(zel_clr, esc_in_the_name_field_ends_without_writing) {
  confirm_yes();
  run->send_text("Bo");
  ASSERT_TRUE(wait_for_field("Bo")) << run->dump();
  run->send_text(esc);
  expect_ends_with(old_scores);
}

TEST_F(zel_clr, enter_on_an_empty_name_starts_over) {
  confirm_yes();
  press({enter});
  expect_text("This function allows");
  EXPECT_TRUE(wait_for_mark(0)) << run->dump();
  EXPECT_FALSE(run->find("Enter Student Name")) << run->dump();
  EXPECT_EQ(folder.read_file("sm_zel.dat"), old_scores);
  // The dialogue works as before: a second Yes takes a name.
  confirm_yes();
  run->send_text("Max\r");
  expect_ends_with(fresh_scores("Max"));
}

}  // namespace

namespace {

// A window smaller than the screen asks to be enlarged, with words kept
// whole; the program goes on unaware, its screen appears once it fits, and a
// key typed meanwhile waits until the student can see what it does.
TEST_F(clear_score_file, small_window_asks_to_be_enlarged_and_holds_keys) {
  const std::string request =
      "ZEL Math needs a window of at least 80 columns by 24 rows: please "
      "enlarge it (for an xterm: xterm -geometry 80x25).";
  folder.write_file("sm_zel.dat", old_scores);
  session_options options;
  options.rows = 23;
  start_program(options);
  // The request as the rows show it, broken between words.
  auto shows_request = [&] {
    std::string shown;
    for (int row = 0; row < 6; ++row) {
      std::string text = run->row_text(row);
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) shown += (shown.empty() ? "" : " ") + text;
    }
    return shown == request;
  };
  ASSERT_NO_FATAL_FAILURE(expect_that(shows_request, request));
  EXPECT_FALSE(run->find("Clear score file").has_value());
  // "n" would end the program at once; it is held while nothing is shown.
  run->send_text("n");
  expect_settled(quiet);
  expect_running();
  // Narrower still: the request is broken between words.
  run->resize(40, 20);
  ASSERT_NO_FATAL_FAILURE(expect_that(shows_request, request));
  run->resize(100, 30);
  ASSERT_NO_FATAL_FAILURE(expect_text("Clear score file"));
  expect_end(157);
  EXPECT_EQ(folder.read_file("sm_zel.dat"), old_scores);
}

// A terminal on a slow line may send a key's sequence in pieces: ESCDELAY
// gives the rest of it time to come, as it does for ncurses programs. Here
// cursor up, sent in two pieces, takes a letter off the name instead of ESC
// ending the program.
TEST_F(clear_score_file, escdelay_waits_for_the_rest_of_a_sequence) {
  folder.write_file("sm_zel.dat", old_scores);
  session_options options;
  options.extra_env = {"ESCDELAY=4000"};
  start_program(options);
  expect_text("No[X]");
  run->send_text("y");
  expect_text("Enter Student Name: ");
  run->send_text("ab");
  expect_text("Name: ab");
  run->send_text(esc);
  expect_settled(quiet);
  run->send_text("[A");
  expect_text("Name: a ");
  run->send_text(enter);
  expect_end(157);
  EXPECT_EQ(folder.read_file("sm_zel.dat"), fresh_scores("a"));
}

}  // namespace
