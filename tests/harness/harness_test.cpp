/*
 * Runs the terminal harness against small shell scripts and checks what it reports. Most tests
 * start a script through shell(), wait for a known word on the screen, and only then read cells,
 * the cursor, captured output or the exit status; the script runs at its own pace, so a check made
 * before that wait could see a half-drawn screen. Keys go the other way: the script prints the
 * bytes it received in hex, which the test finds on the screen. A few tests need no script and
 * check key_bytes, failed starts and temp_dir directly.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "cp437_map.h"
#include "temp_dir.h"
#include "terminal_session.h"

namespace {

// The limit for waits that are expected to succeed. Waits meant to run out pass their own short
// limit, such as 50 ms.
const milliseconds timeout(3000);

// A shell that runs `script` with `argument` as $1, so that escape sequences
// reach the terminal exactly as written here.
terminal_session shell(const std::string& script,
                       const std::string& argument = "",
                       const session_options& options = {}) {
  // The second "sh" becomes $0, which puts `argument` in $1. Passed this way it is never parsed as
  // shell code, so quotes, backslashes and escape bytes in it need no quoting.
  return terminal_session("/bin/sh", {"sh", "-c", script, "sh", argument},
                          options);
}

// Prints $1 and stays until the test ends, so the screen can be read.
constexpr const char* show = "printf %s \"$1\"; exec sleep 30";

// One row of the table: what is written at the start of an empty screen and what cell (0, 0) must
// then hold.
struct cell_case {
  const char* label;
  std::string bytes;  // written at the top left corner
  uint8_t character;
  // Background in the high four bits, foreground in the low four, in the PC's colour order. Blue
  // is 1 and red is 4 there, the reverse of the escape codes, so "34;41" gives 0x41.
  uint8_t attribute;
};

class harness_cells : public testing::TestWithParam<cell_case> {};

TEST_P(harness_cells, shows_the_pc_character_and_attribute) {
  const cell_case& c = GetParam();
  // The dot is a marker: once it shows, the bytes before it have been handled too. The reset in
  // front of it ends the colours under test. In the empty_cell row the cursor steps right first,
  // so the dot lands in column 1 and cell (0, 0) stays unwritten.
  terminal_session session = shell(show, c.bytes + "\x1b[0m.");
  ASSERT_TRUE(session.wait_for_text(".", timeout)) << session.dump();
  screen_cell got = session.cell(0, 0);
  EXPECT_EQ(got.character, c.character) << std::hex << uint32_t(got.code_point);
  EXPECT_EQ(got.attribute, c.attribute) << session.dump();
}

// Several attributes are sums: bold green is 2 + 8 = 0x0A, and reversed cyan on black moves the 3
// to the high half, 0x30. Blink and a bright background share bit 7, as in 0x87 and 0x84. A glyph
// outside the code page must read as 0, not as a blank.
INSTANTIATE_TEST_SUITE_P(
    colours_and_glyphs, harness_cells,
    testing::Values(
        cell_case{"cyan_vertical_line", "\x1b[36m\u2502", 179, 0x03},
        cell_case{"reverse_default", "\x1b[7mA", 'A', 0x70},
        cell_case{"reverse_cyan", "\x1b[7;36mA", 'A', 0x03 << 4},
        cell_case{"blue_on_red", "\x1b[34;41mB", 'B', 0x41},
        cell_case{"bright_yellow_on_blue", "\x1b[93;44mC", 'C', 0x1E},
        cell_case{"bold_green_as_light_green", "\x1b[1;32mD", 'D', 0x0A},
        cell_case{"bright_background", "\x1b[100;31mE", 'E', 0x84},
        cell_case{"blink_as_top_bit", "\x1b[5;37mF", 'F', 0x87},
        cell_case{"default_colours", "G", 'G', 0x07},
        cell_case{"smiley", "\u263A", 1, 0x07},
        cell_case{"triangle_down", "\u25BC", 31, 0x07},
        cell_case{"house", "\u2302", 127, 0x07},
        cell_case{"light_shade", "\u2591", 176, 0x07},
        cell_case{"sharp_s", "\u00DF", 225, 0x07},
        cell_case{"no_break_space", "\u00A0", 255, 0x07},
        cell_case{"glyph_the_pc_lacks", "\u00C0", 0, 0x07},
        cell_case{"empty_cell", "\x1b[C", ' ', 0x07}),
    [](const auto& info) { return std::string(info.param.label); });

// Lays the bytes out 64 to a row, so byte b sits at row b / 64, column b % 64; byte 200 is at row
// 3, column 8.
TEST(harness_screen, every_code_page_glyph_reads_back_as_its_byte) {
  std::string text = " ";  // byte 0 has no glyph of its own
  for (int byte = 1; byte < 256; ++byte) {
    char32_t c = cp437_code_point(static_cast<uint8_t>(byte));
    // UTF-8 by hand, in one, two or three bytes; the code page needs no longer form. U+2550
    // becomes E2 95 90.
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
    // Breaks after bytes 63, 127, 191 and 255, well before column 80, so the terminal's own
    // wrapping never shifts a cell.
    if (byte % 64 == 63) text += "\r\n";
  }
  terminal_session session = shell(show, text + "\r\nend");
  ASSERT_TRUE(session.wait_for_text("end", timeout)) << session.dump();
  // Starts at 1 because the blank standing in for byte 0 reads back as 32.
  for (int byte = 1; byte < 256; ++byte) {
    EXPECT_EQ(session.cell(byte / 64, byte % 64).character, byte)
        << "row " << byte / 64 << " col " << byte % 64;
  }
}

// Escape sequences count rows and columns from 1, the session from 0. "\x1b[3;5H" therefore puts
// the "a" at row 2, column 4, and the "b" that find() reports at column 5.
TEST(harness_screen, row_text_find_and_cursor) {
  terminal_session session = shell(show, "\x1b[3;5Hab\u2550cd\x1b[10;20H");
  ASSERT_TRUE(session.wait_for_text("cd", timeout)) << session.dump();
  // The literal is split after \xCD because a hex escape takes in every hex digit that follows,
  // and "c" and "d" are hex digits.
  EXPECT_EQ(session.row_text(2).substr(0, 10),
            "    ab\xCD"
            "cd ");
  EXPECT_EQ(session.find("b\xCD"
                         "c"),
            (screen_position{2, 5}));
  EXPECT_FALSE(session.find("nowhere"));
  // The last cursor move comes after "cd" in the output, so seeing "cd" does not prove the move
  // has been handled; the position has to be waited for.
  EXPECT_TRUE(session.wait_until(
      [&] {
        return session.cursor() == screen_position{9, 19};
      },
      timeout));
  EXPECT_THROW(session.cell(25, 0), std::out_of_range);
}

// The program sees exactly the bytes of each key, in order.
TEST(harness_keys, reach_the_program_as_a_terminal_sends_them) {
  // Raw mode comes before "ready", so no key is sent while the terminal would still echo it, hold
  // it for a whole line or turn 0d into 0a. od prints only when head has its 24 bytes, all on one
  // line.
  terminal_session session = shell(
      "stty raw -echo; echo ready; head -c 24 | od -An -tx1 -w24; "
      "exec sleep 30");
  ASSERT_TRUE(session.wait_for_text("ready", timeout)) << session.dump();
  session.send_text("a");
  for (key k : {key::enter, key::escape, key::space, key::backspace,
                key::ctrl_h, key::f1, key::f10}) {
    session.send_key(k);
  }
  session.send_key(key::up);
  // Application mode changes the middle byte of an arrow key: left is 1b 4f 44 here, where normal
  // mode sends 1b 5b 44.
  session.send_key(key::left, cursor_keys::application);
  const char* expected =
      "61 0d 1b 20 7f 08 1b 4f 50 1b 5b 32 31 7e 1b 5b 41 1b 4f 44";
  // 20 bytes so far; four more finish the read.
  session.send_text("wxyz");
  EXPECT_TRUE(session.wait_for_text(expected, timeout)) << session.dump();
}

// The numbers have a gap: F5 is 15 but F6 is 17, so they cannot be had by adding to the key's
// number. F4 has the shorter form with "O", as F1 does.
TEST(harness_keys, function_keys_five_to_nine) {
  EXPECT_EQ(terminal_session::key_bytes(key::f4), "\x1bOS");
  EXPECT_EQ(terminal_session::key_bytes(key::f5), "\x1b[15~");
  EXPECT_EQ(terminal_session::key_bytes(key::f6), "\x1b[17~");
  EXPECT_EQ(terminal_session::key_bytes(key::f9), "\x1b[20~");
  EXPECT_EQ(terminal_session::key_bytes(key::down, cursor_keys::application),
            "\x1bOB");
  EXPECT_EQ(terminal_session::key_bytes(key::right), "\x1b[C");
}

TEST(harness_process, exit_status_byte_and_signal) {
  // A status above 128 must still count as a plain exit; shells use that range to report signals,
  // and 157 must not be taken for one.
  EXPECT_TRUE(shell("exit 157").wait_exit(timeout).exited_with(157));
  EXPECT_TRUE(shell("exit 99").wait_exit(timeout).exited_with(99));
  exit_status killed = shell("kill -TERM $$").wait_exit(timeout);
  EXPECT_EQ(killed.ended, exit_status::how::signalled);
  EXPECT_EQ(killed.value, SIGTERM);
}

TEST(harness_process,
     a_running_program_is_reported_running_and_ended_at_the_end) {
  pid_t pid;
  {
    terminal_session session = shell("exec sleep 30");
    pid = session.pid();
    EXPECT_EQ(session.wait_exit(milliseconds(50)).ended,
              exit_status::how::running);
  }
  // Signal 0 only asks whether the process exists. A killed child that was never waited for would
  // still exist, so this checks the reaping as well as the kill.
  EXPECT_NE(kill(pid, 0), 0);  // killed and reaped with the session
}

TEST(harness_process, a_missing_program_is_a_clear_error) {
  EXPECT_THROW(terminal_session("/nonexistent/zel_nothing"),
               std::runtime_error);
  // /bin/true itself can run, so only the working directory can make this start fail.
  session_options options;
  options.working_dir = "/nonexistent";
  EXPECT_THROW(terminal_session("/bin/true", {}, options), std::runtime_error);
}

TEST(harness_process, output_before_the_end_is_all_on_the_screen) {
  // No wait for the text here: once wait_exit returns, the output written before the end must
  // already be taken in. There is no newline, hence exactly 10 bytes.
  terminal_session session = shell("printf 'last words'; exit 3");
  EXPECT_TRUE(session.wait_exit(timeout).exited_with(3));
  EXPECT_TRUE(session.find("last words")) << session.dump();
  EXPECT_EQ(session.bytes_received(), 10u);
  EXPECT_EQ(session.output(), "last words");
}

TEST(harness_process, working_dir_and_environment) {
  temp_dir dir;
  struct {
    std::optional<std::string> term;
    std::string shown;
  } cases[] = {{"xterm-256color", "[xterm-256color]"},
               {"xterm-mono", "[xterm-mono]"},
               {"dumb", "[dumb]"},
               {std::nullopt, "[none]"}};
  for (const auto& c : cases) {
    session_options options;
    options.working_dir = dir.path();
    options.term = c.term;
    options.extra_env = {"ZEL_PROBE=yes"};
    // ${TERM-none} gives "none" only when TERM is unset; an empty TERM would show as "[]". The
    // last case thus proves that the variable is absent.
    terminal_session session = shell(
        "printf '%s|%s|%s|' \"[${TERM-none}]\" \"$ZEL_PROBE\" \"$PWD\"; "
        "pwd > where; exit 0",
        "", options);
    ASSERT_TRUE(session.wait_exit(timeout).exited_with(0));
    EXPECT_TRUE(session.find(c.shown + "|yes|")) << session.dump();
    // The script writes to a relative name, so the file turns up in `dir` only if the program was
    // started there.
    EXPECT_EQ(dir.read_file("where"), dir.path().string() + "\n");
  }
}

TEST(harness_process, resize_reaches_the_program) {
  // A shell runs a trap only after its current command ends, so the loop sleeps in steps of 20 ms;
  // one long sleep would delay the answer past the timeout. resize() takes columns first, while
  // stty prints rows first.
  terminal_session session = shell(
      "trap 'stty size' WINCH; stty size; "
      "while :; do sleep 0.02; done");
  ASSERT_TRUE(session.wait_for_text("25 80", timeout)) << session.dump();
  session.resize(100, 30);
  EXPECT_EQ(session.rows(), 30);
  EXPECT_EQ(session.cols(), 100);
  EXPECT_TRUE(session.wait_for_text("30 100", timeout)) << session.dump();
}

TEST(harness_process, hangup_by_signal_or_by_closing_the_terminal) {
  // Both ways must reach the trap, whose status 3 tells a handled hangup from a death by the
  // signal.
  for (bool close : {false, true}) {
    terminal_session session =
        shell("trap 'exit 3' HUP; echo ready; while :; do sleep 0.02; done");
    ASSERT_TRUE(session.wait_for_text("ready", timeout)) << session.dump();
    if (close) {
      session.close_terminal();
      session.send_key(key::enter);  // nowhere to go, and no harm
    } else {
      session.send_signal(SIGHUP);
    }
    EXPECT_TRUE(session.wait_exit(timeout).exited_with(3)) << close;
  }
}

TEST(harness_waits, settled_after_a_quiet_period_and_false_on_timeout) {
  terminal_session session = shell("printf a; sleep 0.3; printf b; sleep 30");
  ASSERT_TRUE(session.wait_for_text("a", timeout));
  // The script is silent for 300 ms after "a", so 100 ms of quiet is found before "b" comes.
  EXPECT_TRUE(session.wait_settled(milliseconds(100), timeout));
  EXPECT_FALSE(session.find("b")) << session.dump();
  EXPECT_FALSE(session.wait_for_text("never", milliseconds(50)));
  EXPECT_TRUE(session.wait_for_text("b", timeout));
  // Ten seconds of quiet cannot fit into 50 ms, so this has to give up.
  EXPECT_FALSE(session.wait_settled(milliseconds(10000), milliseconds(50)));
}

TEST(harness_waits, a_program_still_answering_a_key_is_not_settled) {
  terminal_session session = shell(
      "stty raw -echo; echo ready; head -c 1 >/dev/null; sleep 0.1; "
      "echo answered; exec sleep 30");
  ASSERT_TRUE(session.wait_for_text("ready", timeout));
  ASSERT_TRUE(session.wait_settled(milliseconds(150), timeout));
  session.send_text("k");
  // The quiet period must outlast the script's 100 ms pause before it answers; with 50 ms the wait
  // could end before the answer.
  EXPECT_TRUE(session.wait_settled(milliseconds(300), timeout));
  EXPECT_TRUE(session.find("answered")) << session.dump();
}

// Asks for the primary device attributes and shows the reply in hex.
constexpr const char* ask_attributes =
    "stty raw -echo min 0 time 3; printf '\\033[c'; "
    "dd bs=64 count=1 2>/dev/null | od -An -tx1; echo done; exec sleep 30";

// The replies in hex read ESC [?1;2c and ESC [?62;4;22c; the 4 announces sixel graphics. "min 0
// time 3" ends the script's read after 0.3 s without input, so "done" appears even when nothing
// answers.
TEST(harness_answers, device_attributes_as_the_chosen_terminal) {
  struct {
    terminal_answers answers;
    const char* reply;  // empty: none
  } cases[] = {
      {terminal_answers::as_libvterm, "1b 5b 3f 31 3b 32 63"},
      {terminal_answers::as_sixel_terminal, "1b 5b 3f 36 32 3b 34 3b 32 32 63"},
      {terminal_answers::nothing, ""},
  };
  for (const auto& c : cases) {
    session_options options;
    options.answers = c.answers;
    terminal_session session = shell(ask_attributes, "", options);
    ASSERT_TRUE(session.wait_for_text("done", timeout)) << session.dump();
    if (*c.reply) {
      EXPECT_TRUE(session.find(c.reply)) << session.dump();
    } else {
      // Any reply would begin with an escape byte, so no "1b" on the screen means none came.
      EXPECT_FALSE(session.find("1b")) << session.dump();
    }
  }
}

TEST(harness_answers, sixel_pictures_are_captured_from_the_output) {
  // Colour 1 is set to 100 percent red, and each "~" fills all six pixels of a column. Two of them
  // make a 2 by 6 picture, so (1, 5) is its last pixel.
  const std::string picture = "0;1q\"1;1;2;6#1;2;100;0;0#1~~";
  terminal_session session =
      shell(show, "before\x1bP" + picture + "\x1b\\after");
  ASSERT_TRUE(session.wait_for_text("after", timeout)) << session.dump();
  ASSERT_EQ(session.sixel_pictures().size(), 1u);
  EXPECT_EQ(session.sixel_pictures()[0], picture);
  std::optional<sixel_image> image = decode_sixel(picture);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->at(1, 5), (rgb{255, 0, 0}));
}

TEST(harness_temp_dir, files_in_and_out_and_removed_at_the_end) {
  std::filesystem::path where;
  {
    temp_dir dir;
    where = dir.path();
    // The length is given because the text holds a zero byte, at which a plain literal would be
    // cut off. The line ending checks that nothing translates it on the way.
    dir.write_file("a.dat", std::string("x\r\n\0y", 5));
    dir.copy_in(dir / "a.dat", "b.dat");
    EXPECT_EQ(dir.read_file("b.dat"), std::string("x\r\n\0y", 5));
    EXPECT_FALSE(dir.read_file("missing"));
    EXPECT_TRUE(dir.exists("a.dat"));
  }
  EXPECT_FALSE(std::filesystem::exists(where));
}

}  // namespace
