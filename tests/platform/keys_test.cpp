#include "keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "pc.h"

namespace {

std::vector<uint16_t> decode(const std::string& bytes,
                             std::vector<key_binding> terminal_keys = {}) {
  key_decoder decoder(std::move(terminal_keys));
  decoder.feed(bytes);
  decoder.escape_timeout();
  std::vector<uint16_t> keys;
  while (decoder.has_key()) keys.push_back(decoder.take_key());
  return keys;
}

struct key_case {
  const char* terminal;
  std::string bytes;
  uint16_t key;
};

// What the common terminals send for the keys the programs use.
const key_case sent_by_terminals[] = {
    {"xterm", "\x1b[A", key_up},
    {"xterm", "\x1b[B", key_down},
    {"xterm", "\x1b[C", key_right},
    {"xterm", "\x1b[D", key_left},
    {"xterm app", "\x1bOA", key_up},
    {"xterm app", "\x1bOD", key_left},
    {"xterm", "\x1bOP", key_f1},
    {"xterm", "\x1bOQ", key_f2},
    {"xterm", "\x1bOR", key_f3},
    {"xterm", "\x1bOS", key_function(4)},
    {"xterm", "\x1b[15~", key_f5},
    {"xterm", "\x1b[17~", key_function(6)},
    {"xterm", "\x1b[18~", key_f7},
    {"xterm", "\x1b[19~", key_f8},
    {"xterm", "\x1b[20~", key_f9},
    {"xterm", "\x1b[21~", key_function(10)},
    {"xterm shift", "\x1b[1;2A", key_up},
    {"xterm ctrl", "\x1b[1;5D", key_left},
    {"xterm shift", "\x1b[1;2P", key_f1},
    {"xterm ctrl", "\x1b[15;5~", key_f5},
    {"xterm app", "\x1bOM", key_enter},
    {"vt220", "\x1b[11~", key_f1},
    {"vt220", "\x1b[14~", key_function(4)},
    {"linux", "\x1b[[A", key_f1},
    {"linux", "\x1b[[B", key_f2},
    {"linux", "\x1b[[C", key_f3},
    {"linux", "\x1b[[E", key_f5},
    {"linux", "\x1b[17~", key_function(6)},
    {"rxvt", "\x1b[11~", key_f1},
    {"rxvt", "\x1b[13~", key_f3},
    {"rxvt shift", "\x1b[a", key_up},
    {"rxvt ctrl", "\x1b[20^", key_f9},
    {"rxvt shift", "\x1b[15$", key_f5},
    {"screen", "\x1bOP", key_f1},
    {"screen", "\x1b[19~", key_f8},
    {"tmux", "\x1bOB", key_down},
    {"any", "\x7f", key_backspace},
    {"any", "\b", key_backspace},
    {"any", "\r", key_enter},
    {"any", " ", key_space},
    {"any", "\x1b", key_escape},
    {"utf-8", "\xc3\xa9", 130},      // é
    {"utf-8", "\xcf\x80", 227},      // π
    {"utf-8", "\xe2\x94\x82", 179},  // │
};

TEST(key_decoder, decodes_what_each_terminal_sends) {
  for (const key_case& c : sent_by_terminals) {
    EXPECT_EQ(decode(c.bytes), std::vector<uint16_t>{c.key})
        << c.terminal << " " << testing::PrintToString(c.bytes);
  }
}

TEST(key_decoder, printable_keys_carry_their_character) {
  for (int c = 33; c < 127; ++c) {
    std::vector<uint16_t> keys = decode(std::string(1, static_cast<char>(c)));
    ASSERT_EQ(keys.size(), 1u) << c;
    EXPECT_EQ(keys[0] & 0xFF, c);
    EXPECT_NE(keys[0] >> 8, 0) << "no scan code for " << char(c);
  }
  EXPECT_EQ(decode("a"), std::vector<uint16_t>{0x1E61});
  EXPECT_EQ(decode("A"), std::vector<uint16_t>{0x1E41});
}

TEST(key_decoder, a_lone_escape_waits_for_the_timeout) {
  key_decoder decoder;
  decoder.feed("\x1b");
  EXPECT_FALSE(decoder.has_key());
  EXPECT_TRUE(decoder.incomplete());
  decoder.escape_timeout();
  ASSERT_TRUE(decoder.has_key());
  EXPECT_EQ(decoder.take_key(), key_escape);
  EXPECT_FALSE(decoder.incomplete());
}

TEST(key_decoder, sequences_split_across_reads_still_decode) {
  key_decoder decoder;
  decoder.feed("\x1b");
  decoder.feed("[");
  decoder.feed("1");
  EXPECT_FALSE(decoder.has_key());
  decoder.feed("5~x");
  ASSERT_TRUE(decoder.has_key());
  EXPECT_EQ(decoder.take_key(), key_f5);
  EXPECT_EQ(decoder.take_key() & 0xFF, 'x');
  EXPECT_FALSE(decoder.incomplete());
}

TEST(key_decoder, escape_then_other_bytes_are_separate_keys) {
  EXPECT_EQ(decode("\x1bq"), (std::vector<uint16_t>{key_escape, 0x1071}));
  EXPECT_EQ(decode("\x1b\x1b[A"), (std::vector<uint16_t>{key_escape, key_up}));
  // ESC and "[" typed quickly, then nothing: both keys, in order.
  EXPECT_EQ(decode("\x1b["), (std::vector<uint16_t>{key_escape, 0x1A5B}));
}

// Keys with Ctrl, Alt or Shift in the forms that tell them apart (kitty's
// and tmux's CSI u, xterm's modifyOtherKeys) give the PC's code for that
// key.
TEST(key_decoder, modified_keys_give_the_pcs_codes) {
  const struct {
    const char* bytes;
    uint16_t code;
  } cases[] = {
      {"\x1b[97;5u", 0x1E01},     // Ctrl-A
      {"\x1b[92;5u", 0x2B1C},     // Ctrl-\ as the PC gives it
      {"\x1b[97;3u", 0x1E00},     // Alt-A
      {"\x1b[97;2u", 0x1E41},     // Shift-A
      {"\x1b[13;2u", key_enter},  // Shift-Enter is Enter
      {"\x1b[27u", key_escape},   // ESC where kitty tells keys apart
      {"\x1b[27;5;97~", 0x1E01},  // Ctrl-A, modifyOtherKeys
      {"\x1b[27;5;13~", 0x1C0A},  // Ctrl-Enter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes + 1);
    EXPECT_EQ(decode(c.bytes), std::vector<uint16_t>{c.code});
  }
}

TEST(key_decoder, unknown_sequences_and_bad_bytes_give_no_key) {
  EXPECT_EQ(decode("\x1b[200~"), std::vector<uint16_t>{});  // paste start
  EXPECT_EQ(decode("\x1bOz"), std::vector<uint16_t>{});
  // A whole character that the PC's set lacks (the euro sign) is a key of
  // its own, which a name field refuses aloud; bytes of no character are
  // nothing.
  EXPECT_EQ(decode("\xe2\x82\xac"), std::vector<uint16_t>{key_unstorable});
  EXPECT_EQ(decode("\x80\xff"), std::vector<uint16_t>{});
  // A broken character does not swallow the key after it.
  EXPECT_EQ(decode("\xc3q"), std::vector<uint16_t>{0x1071});
  // Endless parameters are skipped to their final byte instead of kept
  // waiting.
  key_decoder decoder;
  decoder.feed("\x1b[" + std::string(100, '1'));
  EXPECT_FALSE(decoder.incomplete());
  EXPECT_FALSE(decoder.has_key());
  decoder.feed("~a");
  ASSERT_TRUE(decoder.has_key());
  EXPECT_EQ(decoder.take_key() & 0xFF, 'a');
  EXPECT_FALSE(decoder.has_key());
}

// What a terminal answers to a question comes among the keys: the decoder
// keeps the answers apart, whole, and the keys around them as they were.
TEST(key_decoder, terminal_answers_are_set_apart_from_the_keys) {
  const std::string xterm_attributes =
      "\x1b[?64;1;2;4;6;9;15;16;17;18;21;22;28c";
  const struct {
    std::string bytes;
    std::vector<uint16_t> keys;
    std::vector<std::string> answers;
  } cases[] = {
      {"\x1b[?62;4c", {}, {"\x1b[?62;4c"}},
      {"a" + xterm_attributes + "b", {0x1E61, 0x3062}, {xterm_attributes}},
      {"\x1b[6;20;10t\x1b[A", {key_up}, {"\x1b[6;20;10t"}},
      {"\x1b[?2;0;1000;800S", {}, {"\x1b[?2;0;1000;800S"}},
      {"\x1b_Gi=31;OK\x1b\\q", {0x1071}, {"\x1b_Gi=31;OK\x1b\\"}},
      // Ctrl with Page Down is a key, not the cell size.
      {"\x1b[6;5~", {key_page_down}, {}},
      // Other private answers (a mode report) are no key and no answer.
      {"\x1b[?1;2$yz", {0x2C7A}, {}},
      // An ESC typed before an underscore stays the ESC key and the key.
      {"\x1b_", {key_escape, 0x0C5F}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    key_decoder decoder;
    decoder.feed(c.bytes);
    decoder.escape_timeout();
    std::vector<uint16_t> keys;
    while (decoder.has_key()) keys.push_back(decoder.take_key());
    std::vector<std::string> answers;
    while (decoder.has_answer()) answers.push_back(decoder.take_answer());
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(answers, c.answers);
  }
}

// The keys of `bytes` fed in pieces of the given lengths (the last piece
// takes what is left), then the end of input.
std::vector<uint16_t> decode_in_pieces(const std::string& bytes,
                                       const std::vector<size_t>& pieces,
                                       const std::vector<key_binding>& keys) {
  key_decoder decoder(keys);
  size_t at = 0;
  for (size_t length : pieces) {
    length = std::min(length, bytes.size() - at);
    decoder.feed(bytes.data() + at, length);
    at += length;
  }
  decoder.feed(bytes.data() + at, bytes.size() - at);
  decoder.escape_timeout();
  std::vector<uint16_t> got;
  while (decoder.has_key()) got.push_back(decoder.take_key());
  return got;
}

TEST(key_decoder, keys_do_not_depend_on_how_the_bytes_arrive) {
  const std::vector<key_binding> described = {{"\x1b[Z9", key_f7},
                                              {"\x1bOP", key_f2}};
  const std::string streams[] = {
      "\x1bO" + std::string(30, '-') + "P",
      "\x1bO" + std::string(29, '-') + "Px",
      "\x1bO" + std::string(31, '-') + "Px",
      "\x1b[" + std::string(40, '1') + ";" + std::string(40, '2') + "~q",
      "\x1b[" + std::string(35, ' ') + "\x1b[A",
      "\x1b[" + std::string(50, '9') + "\x7f\x1b[B",
      // Too long for a key, with parameter bytes after intermediate ones.
      "\x1bO" + std::string(42, '6') + "--6-b",
      "a\x1b[15;5~b\x1bOPc\x1b[[A\x1b[Z9\x1b\x1b[1;2Dd",
      "\xc3\xa9\xe2\x82\xacz\xc3q\x1b\xc3\xa9",
      "\x1b[200~pasted\x1b[201~\r",
      "\x1b[Z\x1b[Z9\x1bO\x1bOM",
      "x\x1b[?64;1;2;4;6;9;15;16;17;18;21;22;28c\x1b[6;5~\x1b[6;20;10ty",
      "\x1b_Gi=31;OK\x1b\\\x1b[?2;0;1000;800S\x1b[?62;4cq",
  };
  std::mt19937 random(12);
  for (const std::string& bytes : streams) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    const std::vector<uint16_t> whole = decode_in_pieces(bytes, {}, described);
    const std::vector<size_t> byte_by_byte(bytes.size(), 1);
    EXPECT_EQ(decode_in_pieces(bytes, byte_by_byte, described), whole);
    for (int split = 0; split < 50; ++split) {
      std::vector<size_t> pieces;
      for (size_t left = bytes.size(); left > 0;) {
        size_t length = std::uniform_int_distribution<size_t>(1, 8)(random);
        pieces.push_back(std::min(length, left));
        left -= pieces.back();
      }
      EXPECT_EQ(decode_in_pieces(bytes, pieces, described), whole)
          << "split " << split;
    }
  }
}

TEST(key_decoder, terminal_description_strings_come_first) {
  std::vector<key_binding> keys = {{"\x1b[Z9", key_f7}, {"\x1bOP", key_f2}};
  EXPECT_EQ(decode("\x1b[Z9", keys), std::vector<uint16_t>{key_f7});
  EXPECT_EQ(decode("\x1bOP", keys), std::vector<uint16_t>{key_f2});
  // A prefix of a described string waits for the rest.
  key_decoder decoder(keys);
  decoder.feed("\x1b[Z");
  EXPECT_FALSE(decoder.has_key());
  decoder.feed("9");
  ASSERT_TRUE(decoder.has_key());
  EXPECT_EQ(decoder.take_key(), key_f7);
}

}  // namespace

TEST(escape_delay, read_from_the_setting_as_ncurses_reads_it) {
  const std::pair<const char*, int> cases[] = {
      {nullptr, 10},       {"", 10},
      {"25", 25},          {"0", 0},
      {"0x20", 32},        {"010", 8},
      {" 7", 7},           {"-5", 10},
      {"12ms", 10},        {"fast", 10},
      {"99999999999", 10}, {"2147483647", 2147483647},
  };
  for (const auto& [setting, ms] : cases) {
    EXPECT_EQ(escape_delay_ms(setting), ms) << (setting ? setting : "(unset)");
  }
}
