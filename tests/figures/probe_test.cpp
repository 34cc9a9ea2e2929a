// The probe: which way of showing a picture a terminal's answers and
// environment lead to, the answers taken from among the keys by the key
// decoder, and the keys typed meanwhile kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics_view.h"
#include "keys.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// One terminal: its environment, what it sends and what should come of it. Sizes left at 0 mean
// that no size is expected in the result.
struct probe_case {
  const char* label;
  std::vector<const char*> environment;
  const char* answers;  // what the terminal has sent by the time it is read
  graphics_path path;
  // Raw bytes, as in `answers`; they are compared only after decoding.
  const char* typed;  // the keys among the answers
  int cell_width = 0, cell_height = 0;
  int graphics_width = 0, graphics_height = 0;  // the sixel picture's limit
};

// Gives each test its own pipes and key decoder, and puts the process environment back afterwards,
// since run() replaces it for the whole process.
class terminal_probe : public testing::TestWithParam<probe_case> {
 protected:
  void SetUp() override {
    // The strings are copied because run() empties the environment before the test ends.
    for (char** e = environ; *e != nullptr; ++e) saved_.emplace_back(*e);
    ASSERT_EQ(pipe(to_program_), 0);
    ASSERT_EQ(pipe(from_program_), 0);
  }
  void TearDown() override {
    // Emptying first removes names that the case added and the saved environment lacks.
    clearenv();
    for (const std::string& e : saved_) {
      // Splitting at the first equals sign keeps any later ones in the value: A=b=c restores A as
      // b=c.
      size_t equals = e.find('=');
      if (equals != std::string::npos) {
        setenv(e.substr(0, equals).c_str(), e.substr(equals + 1).c_str(), 1);
      }
    }
    // A descriptor may be -1 here, if its pipe was never made or queries_sent() closed it; close()
    // then merely returns an error.
    for (int fd :
         {to_program_[0], to_program_[1], from_program_[0], from_program_[1]}) {
      close(fd);
    }
  }
  // The question goes to from_program_[1], a pipe, which has no window
  // size: the cell size is asked for as well. The terminal's bytes come in
  // through the key decoder, as the terminal layer reads them, in pieces of
  // `piece` bytes; the round the terminal has not answered is given up.
  graphics_probe_result run(const probe_case& c, bool colours,
                            size_t piece = 256) {
    // The environment is set up before the question is built, so that nothing from the terminal
    // running the tests can decide the result.
    clearenv();
    // putenv() keeps the pointer instead of copying, so these strings must outlive their stay in
    // the environment; the cases use string literals.
    for (const char* e : c.environment) putenv(const_cast<char*>(e));
    graphics_question question(from_program_[1], colours);
    const std::string_view answers = c.answers;
    // With a piece of 1 each byte is fed alone; with 256 each case here arrives in one go.
    // substr() shortens the last piece to what is left.
    for (size_t at = 0; at < answers.size(); at += piece) {
      const std::string_view bytes = answers.substr(at, piece);
      // Answers are handed over after each piece, in the order they came, and the keys stay behind
      // in the decoder.
      keys.feed(bytes.data(), bytes.size());
      while (keys.has_answer()) question.take(keys.take_answer());
    }
    // A final lone escape byte could still be the start of a sequence; the timeout settles it as a
    // key, as keys_typed_meanwhile expects.
    keys.escape_timeout();
    return question.result();
  }
  // The keys a decoder makes of `bytes`.
  static std::vector<uint16_t> keys_of(std::string_view bytes) {
    // A fresh decoder turns the expected bytes into codes the same way, so the tests need not
    // spell out key codes.
    key_decoder decoder;
    decoder.feed(bytes.data(), bytes.size());
    decoder.escape_timeout();
    std::vector<uint16_t> codes;
    while (decoder.has_key()) codes.push_back(decoder.take_key());
    return codes;
  }
  // Empties the fixture's decoder, so a second call returns only keys fed since. Call it after
  // run().
  std::vector<uint16_t> keys_typed() {
    std::vector<uint16_t> codes;
    while (keys.has_key()) codes.push_back(keys.take_key());
    return codes;
  }
  // Returns all that the question wrote. It ends the writing side, so run() needs new pipes before
  // it can be used again.
  std::string queries_sent() {
    // read() reports the end only when no write end is open; otherwise the loop below would block
    // once the pipe was empty.
    close(from_program_[1]);
    // Keeps TearDown() from closing the same number twice, by when it might belong to another
    // file.
    from_program_[1] = -1;
    std::string sent;
    char buffer[256];
    for (ssize_t n; (n = read(from_program_[0], buffer, sizeof buffer)) > 0;) {
      sent.append(buffer, static_cast<size_t>(n));
    }
    return sent;
  }

  // A member rather than a local of run(), so that the keys typed among the answers can still be
  // read afterwards.
  key_decoder keys;
  // SetUp() adds to this without clearing it. A repeated SetUp() after TearDown() only adds the
  // same values again, which restore to the same environment.
  std::vector<std::string> saved_;
  int to_program_[2] = {-1, -1};
  // The question writes to [1] and queries_sent() reads from [0].
  int from_program_[2] = {-1, -1};
};

void expect_found(const graphics_probe_result& got, const probe_case& c) {
  EXPECT_EQ(got.path, c.path);
  EXPECT_EQ(got.cell_width_px, c.cell_width);
  EXPECT_EQ(got.cell_height_px, c.cell_height);
  EXPECT_EQ(got.graphics_width_px, c.graphics_width);
  EXPECT_EQ(got.graphics_height_px, c.graphics_height);
}

TEST_P(terminal_probe, chooses_the_way_and_keeps_typed_keys) {
  const probe_case& c = GetParam();
  expect_found(run(c, true), c);
  EXPECT_EQ(keys_typed(), keys_of(c.typed));
  // The graphics size is asked of a sixel terminal alone, after it said so.
  const std::string sent = queries_sent();
  // The first round asks for the cell size and then the device attributes. Only a sixel answer
  // leads to a second round, with the graphics size and the attributes again. The end alone is
  // compared because a kitty query may come before it.
  EXPECT_TRUE(sent.ends_with(c.path == graphics_path::sixel
                                 ? "\x1b[16t\x1b[c\x1b[?2;1;0S\x1b[c"
                                 : "\x1b[16t\x1b[c"))
      << "device attributes last";
}

// A terminal over a slow line answers in pieces, between keys.
TEST_P(terminal_probe, answers_in_pieces_are_taken_whole) {
  const probe_case& c = GetParam();
  // Each escape sequence is split at every byte here. An escape byte at the end of a piece must
  // wait for the next one and not turn into a key, so the timeout comes only after the last piece.
  expect_found(run(c, true, 1), c);
  EXPECT_EQ(keys_typed(), keys_of(c.typed));
}

const std::vector<const char*> xterm = {"TERM=xterm-256color"};
const std::vector<const char*> kitty_env = {"TERM=xterm-kitty",
                                            "KITTY_WINDOW_ID=1"};
const std::vector<const char*> linux_console = {"TERM=linux"};
// TERM is the same as for plain xterm; TERM_PROGRAM alone tells the two apart.
const std::vector<const char*> iterm_env = {"TERM=xterm-256color",
                                            "TERM_PROGRAM=iTerm.app"};

// In a device attributes answer the first number is the device class and the rest are features, 4
// being sixel: ?62;4;22c has it, ?4;6c does not. A graphics size answer carries item, status,
// width and height, so ?2;0;1000;800S gives 1000 by 800. A refused, garbled or absent one leaves
// the limit at 1000 by 1000. The cell size comes height first: 6;20;10t is 10 wide and 20 high.
// The environment decides for kitty only while the terminal is silent, but iTerm is recognised by
// it even after an answer.
INSTANTIATE_TEST_SUITE_P(
    answers, terminal_probe,
    testing::Values(
        probe_case{"sixel_in_device_attributes", xterm, "\x1b[?62;4;22c",
                   graphics_path::sixel, "", 0, 0, 1000, 1000},
        probe_case{"sixel_with_its_graphics_size", xterm,
                   "\x1b[?62;4;22c\x1b[?2;0;1000;800S\x1b[?62;4c",
                   graphics_path::sixel, "", 0, 0, 1000, 800},
        probe_case{"graphics_size_among_typed_keys", xterm,
                   "\x1b[?62;4;22cz\x1b[?2;0;1920;1080Sy", graphics_path::sixel,
                   "zy", 0, 0, 1920, 1080},
        probe_case{"graphics_size_refused", xterm,
                   "\x1b[?62;4;22c\x1b[?2;3;0S\x1b[?62;4c",
                   graphics_path::sixel, "", 0, 0, 1000, 1000},
        probe_case{"graphics_size_garbled", xterm,
                   "\x1b[?62;4;22c\x1b[?2;0;;S\x1b[?2;0;800S",
                   graphics_path::sixel, "", 0, 0, 1000, 1000},
        probe_case{"graphics_size_of_no_sixel_terminal", xterm,
                   "\x1b[?1;2c\x1b[?2;0;1000;800S", graphics_path::symbols, ""},
        probe_case{"device_class_4_is_not_sixel", xterm, "\x1b[?4;6c",
                   graphics_path::symbols, ""},
        probe_case{"every_feature_of_xterm_named", xterm,
                   "\x1b[?64;1;2;4;6;9;15;16;17;18;21;22;28c",
                   graphics_path::sixel, "", 0, 0, 1000, 1000},
        probe_case{"kitty_answers_ok", kitty_env,
                   "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", graphics_path::kitty, ""},
        probe_case{"kitty_error_is_no_kitty", kitty_env,
                   "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;22c",
                   graphics_path::symbols, ""},
        probe_case{"plain_colour_terminal", xterm, "\x1b[?1;2c",
                   graphics_path::symbols, ""},
        probe_case{"keys_typed_meanwhile", xterm,
                   "x\x1b[A\x1b[6;20;10t\x1b[?1;2cq\x1b",
                   graphics_path::symbols, "x\x1b[Aq\x1b", 10, 20},
        probe_case{"no_answer_goes_by_the_environment", kitty_env, "",
                   graphics_path::kitty, ""},
        probe_case{"answers_outrank_the_environment", kitty_env, "\x1b[?62;22c",
                   graphics_path::symbols, ""},
        probe_case{"iterm_by_its_environment", iterm_env, "\x1b[?62;22c",
                   graphics_path::iterm, ""},
        probe_case{"silent_plain_terminal", xterm, "", graphics_path::symbols,
                   ""},
        probe_case{"linux_console_of_unknown_font_in_cells", linux_console,
                   "\x1b[?6c", graphics_path::cells, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(terminal_probe, terminal_without_colours_is_not_asked) {
  // The answer offers sixel, so a result of none shows that the missing colours outweigh it.
  // TEST_F has no parameter, hence the local case.
  probe_case c{"", xterm, "\x1b[?62;4c", graphics_path::none, ""};
  EXPECT_EQ(run(c, false).path, graphics_path::none);
  EXPECT_EQ(queries_sent(), "");
}

// The kitty query is an APC string: tmux makes it the pane's title, screen
// its status line, the Linux console prints it. Only a kitty-protocol
// terminal outside a multiplexer is asked.
TEST_F(terminal_probe, kitty_is_asked_only_where_nothing_can_show_it) {
  // Matched byte for byte against what was sent. The id 31 is the one that the kitty answers in
  // the cases above carry.
  const std::string kitty_query = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  // KITTY_WINDOW_ID is inherited by programs inside a multiplexer, so TMUX, STY or a tmux or
  // screen TERM must outweigh it. TERM=xterm-kitty is enough on its own outside one.
  const struct {
    std::vector<const char*> environment;
    bool asked;
  } cases[] = {
      {{"TERM=xterm-kitty", "KITTY_WINDOW_ID=1"}, true},
      {{"TERM=xterm-kitty"}, true},
      {{"TERM=xterm-256color"}, false},
      {{"TERM=linux"}, false},
      {{"TERM=xterm-256color", "KITTY_WINDOW_ID=1", "TMUX=/tmp/t,1,0"}, false},
      {{"TERM=tmux-256color", "KITTY_WINDOW_ID=1"}, false},
      {{"TERM=screen.xterm-256color", "KITTY_WINDOW_ID=1"}, false},
      {{"TERM=xterm-kitty", "STY=1.pts-0.host"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.environment));
    // Each round needs new pipes, as queries_sent() closed the write end. TearDown() comes first
    // because the framework has already run SetUp(), and because the real environment must be back
    // before SetUp() saves it again.
    TearDown();
    SetUp();
    // Only the bytes sent matter here; the path in this case is not compared.
    run(probe_case{"", c.environment, "\x1b[?62;22c", graphics_path::none, ""},
        true);
    const std::string sent = queries_sent();
    EXPECT_EQ(sent.find(kitty_query) != std::string::npos, c.asked) << sent;
    EXPECT_TRUE(sent.ends_with("\x1b[c"));
  }
}

// A console font without both half blocks (those of console-setup have the
// full block and shades only) would show stand-in glyphs for them.
TEST(console_art_path, half_blocks_only_where_the_font_has_both) {
  // One font has both the upper and the lower half, one has neither and one has the upper alone,
  // which must not be enough. The left and right halves play no part in the cases expected to
  // fail.
  const std::vector<char32_t> pc_font = {U'A', U'█', U'▀', U'▄', U'▌', U'▐'};
  const std::vector<char32_t> setup_font = {U'A', U'█', U'░', U'▒', U'─'};
  const std::vector<char32_t> upper_only = {U'A', U'█', U'▀'};
  EXPECT_EQ(console_art_path(pc_font), graphics_path::half_blocks);
  EXPECT_EQ(console_art_path(setup_font), graphics_path::cells);
  EXPECT_EQ(console_art_path(upper_only), graphics_path::cells);
  EXPECT_EQ(console_art_path(std::nullopt), graphics_path::cells)
      << "a font that cannot be asked";
}

TEST(graphics_handoff, carries_the_answer_for_the_same_terminal_only) {
  // Two character devices stand for two terminals.
  const int terminal = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // The two devices have different device numbers, so a handoff made for one can be told from the
  // other.
  const int other = open("/dev/zero", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(terminal, 0);
  ASSERT_GE(other, 0);
  graphics_probe_result asked;
  // All four sizes differ, so fields swapped in writing or reading would show.
  asked.path = graphics_path::sixel;
  asked.cell_width_px = 9;
  asked.cell_height_px = 18;
  asked.graphics_width_px = 1000;
  asked.graphics_height_px = 800;
  const std::string text = graphics_handoff_text(asked, terminal);
  auto taken = graphics_from_handoff(text, terminal);
  // Stops the test here if the text was not accepted, since the lines below dereference the
  // result.
  ASSERT_TRUE(taken.has_value()) << text;
  EXPECT_EQ(taken->path, graphics_path::sixel);
  EXPECT_EQ(taken->cell_width_px, 9);
  EXPECT_EQ(taken->cell_height_px, 18);
  EXPECT_EQ(taken->graphics_width_px, 1000);
  EXPECT_EQ(taken->graphics_height_px, 800);

  for (graphics_path path :
       {graphics_path::none, graphics_path::kitty, graphics_path::iterm,
        graphics_path::symbols, graphics_path::half_blocks,
        graphics_path::cells}) {
    // Only the path changes and the sizes stay, so each of these paths has to survive being
    // written and read back.
    asked.path = path;
    auto again =
        graphics_from_handoff(graphics_handoff_text(asked, terminal), terminal);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->path, path);
  }

  EXPECT_FALSE(graphics_from_handoff(text, other).has_value())
      << "another terminal is asked again";
  // The last field ties the text to its terminal. The cut keeps the leading space, so it can be
  // appended directly to the texts below.
  const std::string device = text.substr(text.rfind(' '));
  // Most of these end in the right device, so they have to be refused for their form: an unknown
  // path, missing sizes, a negative number, letters after a number, a field too many or a doubled
  // space.
  for (const std::string& bad :
       {std::string(""), std::string("sixel"), "pixels 9 18 1000 800" + device,
        "sixel 9 18" + device, "sixel 9 18 1000" + device,
        "sixel -1 18 1000 800" + device, "sixel 9 18 -1000 800" + device,
        "sixel 9 18x 1000 800" + device, "sixel 9 18 1000 800" + device + " 1",
        "sixel  9 18 1000 800" + device}) {
    EXPECT_FALSE(graphics_from_handoff(bad, terminal).has_value()) << bad;
  }
  close(terminal);
  close(other);
}

}  // namespace
