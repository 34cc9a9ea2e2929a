// The course compiler on small sources: the numbers it derives, the files it
// writes, and every refusal named with its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "bank.h"
#include "course_fixture.h"
#include "course_texts.h"
#include "dos_text.h"
#include "figure_descriptions.h"
#include "figure_table.h"
#include "help.h"
#include "run_buffers.h"
#include "text_rules.h"

namespace fs = std::filesystem;

namespace {

using compiled_course = compiled_course_test;

// The expected lengths line is fixed-width: the first number takes six columns and the other
// fourteen take three each.
TEST_F(compiled_course, bank_numbers_are_derived) {
  const std::string bank = read_file_text(out("zelm02.dat"));
  // Every generated record is 1 + 2 + 2 + 1 lines.
  ASSERT_EQ(bank.substr(0, 50),
            "     6  6  6  6  6  6  6  6  6  6  6  6  6  6  6\r\n");
  auto store = std::make_unique<bank_store>();
  read_file(store->lines, out("zelm02.dat").c_str());
  // read_file is not handed record_start, yet that array afterwards holds the first line of each
  // record in the bank just read. The lengths and one more line come first, so record 0 starts at
  // 3 and record 14 at 3 + 6 * 14 = 87.
  for (int k = 0; k < 15; ++k) EXPECT_EQ(record_start[k], 3 + 6 * k) << k;

  // Record 1 of bank 2 is question 17: odd, letters A-E, answer 17 % 5 = C.
  const record_header h = read_header(store->lines, record_start[1]);
  EXPECT_EQ(h.question_number, 17);
  // Letter set 0 stands for A-E and 1 for F-K. The answer is a position from 1 within the set, so
  // C is 3.
  EXPECT_EQ(h.letter_set, 0);
  EXPECT_EQ(h.correct_answer, 3);
  EXPECT_EQ(h.mark_row, 1);
  // The generated choices stand 11 columns apart from column 2, so the third one's label is at 24.
  EXPECT_EQ(h.mark_col, 2 + 11 * 2);
  // 17 % 6 + 1 = 6.
  EXPECT_EQ(h.topic_number, 17 % 6 + 1);
  EXPECT_EQ(h.question_lines, 2);
  EXPECT_EQ(h.solution_lines, 2);
  EXPECT_EQ(h.hint_lines, 1);
  // Question 18 uses F-K; its answer 18 % 5 = 3 is the fourth letter, J.
  const record_header even = read_header(store->lines, record_start[2]);
  EXPECT_EQ(even.letter_set, 1);
  EXPECT_EQ(even.correct_answer, 4);
  // The fourth choice is three steps of 11 from column 2, at column 35.
  EXPECT_EQ(even.mark_col, 2 + 11 * 3);
}

TEST_F(compiled_course, mark_counts_screen_cells_past_markup) {
  auto store = std::make_unique<bank_store>();
  read_file(store->lines, out("zelm01.dat").c_str());
  const record_header h = read_header(store->lines, 3);
  EXPECT_EQ(h.question_number, 1);
  EXPECT_EQ(h.correct_answer, 2);  // 1 % 5 = 1: the second letter, B
  EXPECT_EQ(h.mark_row, 1);
  // Evenly spaced choices, as in bank 2, would put the second label at 2 + 11 = 13. Question 1 has
  // a choice line of its own, where B is shown at column 10; markup before the label must not
  // shift that count, or the mark would miss the letter.
  EXPECT_EQ(h.mark_col, 10);
  EXPECT_EQ(h.figure_number, 5);
}

TEST_F(compiled_course, skill_bank_numbers_questions_by_position) {
  auto store = std::make_unique<bank_store>();
  read_file(store->lines, out("zelms02.dat").c_str());
  // This bank has three records, and the slot after the last one reads 0 instead of a line number.
  EXPECT_EQ(record_start[3], 0);
  for (int k = 0; k < 3; ++k) {
    // Question numbers start again at 1 in a skill bank, whereas practice questions count on from
    // bank to bank.
    EXPECT_EQ(read_header(store->lines, record_start[k]).question_number,
              k + 1);
  }
  const record_header first = read_header(store->lines, record_start[0]);
  EXPECT_EQ(first.letter_set, 1);
  // The fifth letter of the set F-K is K, because the set skips I.
  EXPECT_EQ(first.correct_answer, 5);
  EXPECT_EQ(first.mark_col, 24);
  EXPECT_EQ(first.figure_number, 12);
}

// Regenerates the source of all 60 practice questions and compares each text line with what the
// loader reads from the built banks, so an error in compiling or in loading shows here.
TEST_F(compiled_course, banks_load_back_as_written) {
  auto store = std::make_unique<bank_store>();
  for (int b = 1; b <= 4; ++b) {
    read_file(store->lines, out("zelm0" + std::to_string(b) + ".dat").c_str());
    for (int k = 0; k < 15; ++k) {
      // Record k of bank b is question 15 * (b - 1) + k + 1: the first record of bank 2 is
      // question 16 and the last of bank 4 is question 60.
      const std::string source = practice_question(15 * (b - 1) + k + 1, {});
      // The source's lines from "--- text" on, without the markers.
      std::vector<std::string> expected;
      // 9 is the length of the marker with its line end, so `at` starts on the first question
      // line.
      size_t at = source.find("--- text\n") + 9;
      while (at < source.size()) {
        const size_t end = source.find('\n', at);
        const std::string line = source.substr(at, end - at);
        // Without markers and blank lines, what remains is question, solution and hint in the
        // order the record stores them.
        if (!line.starts_with("---") && !line.empty()) expected.push_back(line);
        at = end + 1;
      }
      const int start = record_start[k];
      for (size_t i = 0; i < expected.size(); ++i) {
        // The header takes the record's first line, hence the 1. A loaded line ends in a bare line
        // feed, although the file has CR LF.
        EXPECT_EQ(std::string(store->lines[start + 1 + i]), expected[i] + "\n")
            << "bank " << b << " record " << k;
      }
    }
  }
}

TEST_F(compiled_course, help_pages_load_back_with_their_table) {
  struct help_store {
    help_buffer lines;
  };
  auto store = std::make_unique<help_store>();
  help_file(store->lines, out("zel_tst.hlp").c_str());
  const std::string table = store->lines[1];
  // Page 0 is lines 2 and 3 (its trailing blank line dropped), page 1 line 4.
  EXPECT_EQ(field_value(table, 0), 2);
  EXPECT_EQ(field_value(table, 27), 3);
  EXPECT_EQ(field_value(table, 3), 4);
  EXPECT_EQ(field_value(table, 30), 4);
  EXPECT_STREQ(
      store->lines[2],
      "Welcome. Answer each question with the letter of your choice.\n");
  EXPECT_STREQ(store->lines[4],
               "F1 shows this page; F9 shows the figure of a question.\n");
}

TEST_F(compiled_course, key_and_score_file) {
  std::string key = "ZEL MATH ANSWER KEY\r\n";
  std::string topics;
  for (int q = 1; q <= 60; ++q) {
    // Answers and topics are collected apart because the key holds all 60 answers first and then
    // all 60 topics. Question 5 gives answer 1, and question 6 gives topic 1.
    key += std::to_string(q % 5 + 1);
    topics += std::to_string(q % 6 + 1);
  }
  // The digits run on with no separator and no line end, so a digit's position alone ties it to
  // its question.
  EXPECT_EQ(read_file_text(out("am_zel.dat")), key + topics);
  // The tail has 60 zeros, as many as there are practice questions, and again no line end.
  EXPECT_EQ(
      read_file_text(out("sm_zel.dat")),
      "NEW STUDENT\r\n3600\r\n3600\r\n0\r\n99\r\n" + std::string(60, '0'));
}

TEST_F(compiled_course, pictures_hold_the_drawn_bytes) {
  EXPECT_EQ(fs::file_size(out("zellogo.pic")), 16384u);
  const std::string logo = read_file_text(out("zellogo.pic"));
  // rect 10 10 309 180 3: pixel row 10 (even, offset 80 * 5) is white from
  // x 10 to 309; x 12 to 15 make the whole byte 4 from the left.
  EXPECT_EQ(static_cast<uint8_t>(logo[80 * 5 + 3]), 0xFF);
  // Its left edge on row 11 (odd): x 10 is the third pixel of byte 2.
  EXPECT_EQ(static_cast<uint8_t>(logo[0x2000 + 80 * 5 + 2]), 0x0C);

  const std::string picture = read_file_text(out("zelm05.g1"));
  ASSERT_EQ(picture.size() % 3, 0u);
  ASSERT_FALSE(picture.empty());
  for (size_t i = 0; i < picture.size(); i += 3) {
    // The offset is stored low byte first. The casts to unsigned keep a byte of 0x80 or more from
    // turning negative and spoiling the sum.
    const int offset = static_cast<uint8_t>(picture[i]) |
                       static_cast<uint8_t>(picture[i + 1]) << 8;
    // 0x1F40 is 8000, or 100 rows of 80 bytes. The gap from there to 0x2000, and the one after the
    // odd rows, never appear on screen.
    EXPECT_TRUE(offset < 0x1F40 || (offset >= 0x2000 && offset < 0x3F40));
    // Bytes that are wholly black are left out of the file, so a record with 0 would be wasted
    // space.
    EXPECT_NE(picture[i + 2], 0);
  }
  // The shared skill picture is written once, under its owner's name.
  EXPECT_TRUE(fs::exists(out("zelm09.gs")));
  // Figure 12 reuses the picture of figure 9 through its "picture" command, so no second file may
  // appear.
  EXPECT_FALSE(fs::exists(out("zelm12.gs")));
}

TEST_F(compiled_course, descriptions_file_holds_every_figure_in_words) {
  // Read with the project's own parser, so the test covers what the compiler writes and whether it
  // can be read back. The keys are a figure's kind and number, with the logo under its bare name.
  const auto map =
      parse_figure_descriptions(read_file_text(out(figure_descriptions_file)));
  EXPECT_EQ(map.size(), 4u);  // the logo, practice 5, skill 9 and 12
  EXPECT_EQ(map.at("practice 5"), "A triangle ABC with a circle inside it.");
  EXPECT_EQ(map.at("logo"), "A white frame around a cyan disc.");
  // Sharing a picture does not mean sharing words: figure 12 has its own entry although its
  // picture belongs to figure 9.
  EXPECT_TRUE(map.contains("skill 12"));
}

TEST(compiler_descriptions, lines_join_into_one_paragraph) {
  course_fixture fixture;
  // The replacement holds line ends, so one source line becomes three. The comment in the middle
  // must not split the description, and \" within the quotes stands for a plain quotation mark.
  fixture.set_line("figures/zelm05.fig", 8,
                   "description \"  Triangle ABC, \"\n"
                   "# the circle\n"
                   "description \"with a circle; \\\"inside\\\" \xc2\xb0.\"");
  const problem_list problems = fixture.compile();
  ASSERT_TRUE(problems.empty()) << messages(problems);
  const auto map = parse_figure_descriptions(
      read_file_text(fixture.output_dir() + "/" + figure_descriptions_file));
  // UTF-8 kept as written; blanks at the ends of a line dropped.
  EXPECT_EQ(map.at("practice 5"),
            "Triangle ABC, with a circle; \"inside\" \xc2\xb0.");
}

// Beside each picture the marks that character art draws with glyphs,
// found among the figure's commands.
TEST(compiler_art_marks, written_beside_the_picture) {
  course_fixture fixture;
  fixture.set_line("figures/zelm05.fig", 2,
                   "line 20 80 300 80 3\n"
                   "disc 100 80 4 2\n"
                   "disc 200 80 4 0\n"
                   "circle 200 80 5 1\n"
                   "fill 2 26 80 36 73 36 87\n"
                   "polyline 3 290 76 296 80 290 84\n"
                   "polyline 2 166 105 166 100 160 100\n"
                   "line 52 76 52 84 3\n"
                   "line 88 116 98 116 3\n"
                   "line 98 116 98 128 3\n"
                   "dash 160 82 160 105 2 3 2\n"
                   "polyline 3 10 10 11 12 12 13 13 13 14 12 15 10\n"
                   "circle 160 160 40 3\n"
                   "line 130 127 190 127 3\n"
                   "line 20 2 300 2 3\n"
                   "line 230 100 230 150 3\n"
                   "line 230 150 290 150 3\n"
                   "polyline 2 230 150 230 144 236 144 236 150\n"
                   "polyline 1 40 190 40 150 40 140 48 140 48 150");
  const problem_list problems = fixture.compile();
  ASSERT_TRUE(problems.empty()) << messages(problems);
  const std::string marks =
      read_file_text(fixture.output_dir() + "/zelm05.g1.art");
  // The marks follow from the geometry. The disc of colour 0 inside a ring of colour 1 is an open
  // dot in the ring's colour. The triangle with its tip at x 26 and base at x 36 points left. The
  // short line from y 76 to 84 crosses the long one at y 80, which makes a tick. The circle around
  // 160 160 with radius 40 has its top at y 120, so the line at y 127 runs just under it.
  for (const char* line : {
           "dot 100 80 closed 2\n", "dot 200 80 open 1\n",
           "arrow 26 80 left 2\n", "arrow 296 80 right 3\n",
           "corner 166 100 left down 2\n", "tick 52 80 vertical cross 3\n",
           "corner 98 116 left down 3\n", "dash 160 82 160 105 2\n",
           "curve 3 10 10 11 12 12 13 13 13 14 12 15 10\n",
           "line 130 127 190 127 3\n",  // beside the circle's top
           // Right angles inside longer paths: a box from the figure's
           // corner, an L at the end of a long leg.
           "corner 236 144 left down 2\n", "corner 48 140 left down 1\n",
       }) {
    EXPECT_NE(marks.find(line), std::string::npos) << line << "in:\n" << marks;
  }
  // This line is at y 2, and the highest circle starts at y 75.
  EXPECT_EQ(marks.find("line 20 2 "), std::string::npos)
      << "a line far from any circle needs no mark";
  // 93 116 is the middle of the short line from x 88 to 98. It ends where another line turns down,
  // so the two form a single corner at 98 116.
  EXPECT_EQ(marks.find("tick 93 116"), std::string::npos)
      << "the right angle's lines are no ticks";
  // At 230 144 the small box leaves the figure's own vertical line, and at 40 140 the path turns
  // off its long leg. Only the outer turn of each, at 236 144 and 48 140, is marked.
  for (const char* turn : {"corner 230 144", "corner 40 140"}) {
    EXPECT_EQ(marks.find(turn), std::string::npos)
        << turn << ": a turn on a long leg or inside the figure's lines";
  }
}

TEST_F(compiled_course, previews_are_640_by_480) {
  for (const char* name : {"zelm05.g1.png", "skill12.png", "zellogo.png"}) {
    const std::string png = read_file_text(fixture.preview_dir() + "/" + name);
    // Width and height are the eight bytes from offset 16, so 24 bytes must be there before they
    // are read.
    ASSERT_GT(png.size(), 24u) << name;
    // PNG stores its numbers high byte first. The signature takes 8 bytes, and the length and name
    // of the first chunk take 8 more, which puts the width at 16 and the height at 20.
    const auto be32 = [&](size_t at) {
      return static_cast<uint8_t>(png[at]) << 24 |
             static_cast<uint8_t>(png[at + 1]) << 16 |
             static_cast<uint8_t>(png[at + 2]) << 8 |
             static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 640) << name;
    EXPECT_EQ(be32(20), 480) << name;
  }
}

// Compiles the tables, then reads them with the parsers, so the writer and the reader must agree
// on the format.
TEST_F(compiled_course, figure_tables_and_course_texts_read_back) {
  figure_list practice;
  figure_table_problem problem;
  ASSERT_TRUE(parse_figure_table(dos_text(read_file_text(out("zel_fg1.dat"))),
                                 practice, problem))
      << problem.line << ": " << problem.reason;
  // The list is indexed by figure number and has an entry 0, so figures up to 22 make 23 entries.
  ASSERT_EQ(practice.size(), 23u);
  EXPECT_EQ(practice[5].picture, "zelm05.g1");
  EXPECT_TRUE(practice[5].graph_prompt);
  EXPECT_FALSE(practice[20].graph_prompt);
  // Three labels and then the question line, in the order of the source.
  ASSERT_EQ(practice[5].texts.size(), 4u);
  EXPECT_EQ(practice[5].texts[3].row, 19);
  EXPECT_EQ(practice[5].texts[3].col, 1);
  EXPECT_EQ(practice[5].texts[3].text, "Which angle is largest?");
  // A figure without a source keeps its picture's name and prints nothing.
  EXPECT_EQ(practice[6].picture, "zelm06.g1");
  EXPECT_TRUE(practice[6].texts.empty());

  figure_list skill;
  ASSERT_TRUE(parse_figure_table(dos_text(read_file_text(out("zel_fgs.dat"))),
                                 skill, problem));
  ASSERT_EQ(skill.size(), 24u);
  // Figure 12's entry names the picture file of figure 9, the owner of the shared picture.
  EXPECT_EQ(skill[12].picture, "zelm09.gs");
  ASSERT_EQ(skill[12].texts.size(), 3u);
  EXPECT_EQ(skill[12].texts[2].text, "How long is RS?");

  course_texts texts;
  course_texts_problem texts_problem;
  ASSERT_TRUE(parse_course_texts(dos_text(read_file_text(out("zel_crs.dat"))),
                                 texts, texts_problem))
      << texts_problem.line << ": " << texts_problem.reason;
  EXPECT_EQ(texts.id, "test2");
  EXPECT_EQ(texts.test_name, "TEST #2");
  EXPECT_EQ(texts.title_lines[1], "ZEL MATH");
  // Topics are indexed by their number, so the sixth topic is at 6.
  EXPECT_EQ(texts.topics[6], "Trigonometry");
}

// Symbols written as UTF-8 are stored as their markup, exactly as if the
// author had written the markup.
TEST(symbols, utf8_symbols_are_stored_as_their_markup) {
  struct symbol_case {
    const char* source;
    const char* stored;
  };
  // In the first case the string is split because a hex escape takes in every hex digit that
  // follows: joined, the 50 would become part of the escape. The stored form ~850 is the symbol ~8
  // and then the number 50.
  const symbol_case cases[] = {
      {"\xe2\x88\x9a" "50", "~850"},                 // √50
      {"90\xc2\xb0 and 2\xcf\x80r", "90~1 and 2~2r"},  // 90° and 2πr
      {"x\xc2\xb2 \xe2\x89\xa5 \xc2\xbd", "x~4 ~A ~5"},  // x² ≥ ½
      {"a \xc3\xb7 b \xc2\xb1 \xe2\x88\x9e", "a ~C b ~7 ~E"},  // ÷ ± ∞
      {"\xe2\x82\xac 5", "\xe2\x82\xac 5"},  // € has no markup: left
      {"plain ~8 markup", "plain ~8 markup"},
  };
  // The last two cases must come back unchanged: a symbol without markup is left for a later check
  // to refuse, and markup already in the text is not converted again.
  for (const symbol_case& c : cases) {
    EXPECT_EQ(symbols_as_markup(c.source), c.stored) << c.source;
  }
}

// One edit of a good source and the problem it must cause. `text` may hold several lines, or be
// empty to blank the line. `reported_line` counts in the edited source and is 0 when the problem
// belongs to the whole file.
struct refusal {
  const char* file;
  int line;  // line of the source to replace
  std::string text;
  const char* message;
  int reported_line;
};

// Question k = 1 of bank 1 (question 2, letters F-K, answer H) is the one
// damaged unless a case says otherwise.
const int q2 = question_line(1);
const std::string long_line(74, 'x');
// One cell more than the 72 a solution window shows.
const std::string wide_solution(73, 'x');

// n lines of `text`, one string.
std::string lines_of(int n, const std::string& text) {
  std::string out = text;
  // No line end after the last line, because the text takes the place of a line's content. One
  // line is returned even for n below 1.
  for (int i = 1; i < n; ++i) out += "\n" + text;
  return out;
}

// The replaced line is lost, so n new lines add n - 1. Fifteen in a question of two lines give 16,
// and seventeen in a solution of two give 18. The two descriptions of 300 characters are joined by
// a blank, hence 601. Problems with a block's size are reported at its marker, problems with one
// line at that line.
const refusal refusals[] = {
    {"banks/zelm01.bank", q2 + 6, long_line, "has 74 characters", q2 + 6},
    {"banks/zelm01.bank", q2 + 9, wide_solution,
     "is 73 cells wide on screen; its window shows 72", q2 + 9},
    {"banks/zelm01.bank", q2 + 12, long_line, "hint line has 74 characters",
     q2 + 12},
    {"banks/zelm01.bank", q2 + 6, lines_of(15, "x"), "question has 16 lines",
     q2 + 5},
    {"banks/zelm01.bank", q2 + 12, "", "hint has 0 lines", q2 + 11},
    {"banks/zelm01.bank", q2 + 10, lines_of(17, "s"), "solution has 18 lines",
     q2 + 8},
    {"banks/zelm01.bank", q2 + 7, "  F. 1  G. 2  H. 3  K. 5",
     "choice label \"J.\" not found", q2 + 5},
    {"banks/zelm01.bank", q2 + 7, "  F. 1  G. 2  H. 3  J. 4  K. 5  C. 6",
     "belongs to the other letter set", q2 + 7},
    {"banks/zelm01.bank", q2 + 2, "letters: A-E",
     "even-numbered and must use the letters F-K", q2 + 2},
    {"banks/zelm01.bank", q2 + 2, "letters: A-K", "neither A-E nor F-K",
     q2 + 2},
    {"banks/zelm01.bank", q2 + 3, "answer: C", "not one of the letters FGHJK",
     q2 + 3},
    {"banks/zelm01.bank", q2 + 1, "topic: 7", "topic 7 is not 1 to 6", q2 + 1},
    {"banks/zelm01.bank", q2 + 4, "figure: 7", "figure 7 has no picture",
     q2 + 4},
    {"banks/zelm01.bank", q2 + 4, "figure: 23", "figure 23 is not 0 to 22",
     q2 + 4},
    {"banks/zelm01.bank", q2 + 9, "Divide ~ both", "without a symbol key",
     q2 + 9},
    // A symbol the markup has is taken as UTF-8 (below); others are not.
    {"banks/zelm01.bank", q2 + 9, "Divide \xe2\x82\xac both",
     "not printable ASCII", q2 + 9},
    {"banks/zelm01.bank", q2 + 1, "colour: 2", "unknown key \"colour\"",
     q2 + 1},
    {"banks/zelm01.bank", q2 + 5, "--- answer", "unknown block", q2 + 5},
    {"banks/zelms02.bank", 3, "topic: 3",
     "in the skill-builder bank of topic 2", 3},
    // A hint or solution window reaching the question's lines: 12 rows are
    // free under a practice question of 2 lines, 9 under the drill's with
    // its graph prompt.
    {"banks/zelm01.bank", q2 + 10, lines_of(12, "s"),
     "solution window of 13 lines covers the last line", q2 + 8},
    {"banks/zelms02.bank", 13, lines_of(10, "h"),
     "hint window of 10 lines covers the graph prompt", 12},
    {"help/menu1.help", 2, std::string(65, 'h'),
     "is 65 cells wide on screen; its window shows 64", 2},
    {"help/menu1.help", 1, "=== page 0\n" + lines_of(17, "x"),
     "page 0 has 20 lines; its window shows 19", 1},
    {"help/zel_tst.help", 5, "=== page 2", "page 2 where page 1 comes next", 5},
    {"figures/zelm05.fig", 5, "label 18 45 \"B\"",
     "starts outside the 40 x 25 grid", 5},
    {"figures/zelm05.fig", 5, "label 24 38 \"BCD\"",
     "runs past row 24 column 39", 5},
    {"figures/zelm05.fig", 5, "label 23 3 \"B\"", "covers the continue line",
     5},
    {"figures/zelm05.fig", 5, "label 1 5 \"B\"", "covers the question number",
     5},
    {"figures/zelm05.fig", 5, "# no label",
     "has 2 labels; its program prints 3", 7},
    {"figures/zelm05.fig", 7, "question 18 1 \"Which?\"",
     "must stand at row 19 column 1", 7},
    {"figures/zelm05.fig", 7, "label 19 1 \"D\"",
     "0 question lines; its program prints 1", 7},
    {"figures/zelm05.fig", 2, "polygon 5 60 140 260 140 160 40",
     "colour 5 is not 0 to 3", 2},
    {"figures/zelm05.fig", 2, "polygon 3 60 140 260", "4 numbers given", 2},
    {"figures/zelm05.fig", 2, "circle 160 100 0 2", "radius 0 is not 1 to 320",
     2},
    {"figures/zelm05.fig", 2, "line 0 0 320 10 1",
     "line: x 320 is outside the picture (x 0 to 319)", 2},
    // Refused before drawing: the compiler's time does not grow with the
    // numbers typed.
    {"figures/zelm05.fig", 2, "fill 2 86 115 96 2000000000 66 144",
     "fill: y 2000000000 is outside the picture (y 0 to 199)", 2},
    {"figures/zelm05.fig", 2, "grid 0 0 319 2147483647 1 1",
     "grid: y 2147483647 is outside the picture", 2},
    {"figures/zelm05.fig", 2, "axes 160 100 -2147483647 2147483647 0 199 1 3",
     "axes: x -2147483647 is outside the picture", 2},
    {"figures/zelm05.fig", 2, "circle 160 100 300 2",
     "runs outside the picture", 2},
    {"figures/zelm05.fig", 2, "line 0 0 x 10 1", "\"x\" is not a whole number",
     2},
    {"figures/zelm05.fig", 2, "spiral 1 2 3", "unknown command", 2},
    {"figures/zelm05.fig", 4, "label 4 20 \"A", "no closing quotation mark", 4},
    {"figures/zelm05.fig", 4, "label 4 20 \"\xe2\x82\xac\"",
     "has no code page 437 form", 4},
    {"figures/skill/zelm12.fig", 1, "picture zelm08",
     "write \"picture zelm09\"", 1},
    {"figures/skill/zelm09.fig", 1, "picture zelm03", "shows its own picture",
     1},
    {"figures/logo.fig", 2, "label 3 3 \"L\"", "the logo has no overlay texts",
     2},
    // Every figure, the logo too, says in words what it shows.
    {"figures/zelm05.fig", 8, "# none", "the figure has no description", 0},
    {"figures/logo.fig", 4, "", "the figure has no description", 0},
    {"figures/zelm05.fig", 8, "description A triangle",
     "description \"text\" expected", 8},
    {"figures/zelm05.fig", 8, "description \"   \"", "the text is blank", 8},
    {"figures/zelm05.fig", 8, "description \"5 \xe2\x82\xac\"",
     "has no code page 437 form", 8},
    {"figures/zelm05.fig", 8,
     "description \"" + std::string(300, 'a') + "\"\ndescription \"" +
         std::string(300, 'b') + "\"",
     "the description has 601 characters; at most 600", 9},
    {"title.txt", 7, std::string(65, 't'), "does not fit its row", 7},
    {"title.txt", 3, std::string(79, 't'), "does not fit its row", 3},
    {"title.txt", 2, "Z{L", "takes as a colour change", 2},
};

TEST(compiler_refusals, each_names_its_file_and_line) {
  for (const refusal& r : refusals) {
    // A new fixture for each row, so a problem can only come from this row's edit.
    course_fixture fixture;
    fixture.set_line(r.file, r.line, r.text);
    const problem_list problems = fixture.compile();
    bool found = false;
    for (const problem& p : problems.all()) {
      if (p.message.find(r.message) != std::string::npos) {
        found = true;
        // The reported path includes the fixture's source folder, so only its end is compared.
        EXPECT_TRUE(p.file.ends_with(r.file)) << format_problem(p);
        EXPECT_EQ(p.line, r.reported_line) << format_problem(p);
      }
    }
    EXPECT_TRUE(found) << r.file << ":" << r.line << " \"" << r.message
                       << "\" not among:\n"
                       << messages(problems);
    // A refused course writes nothing.
    EXPECT_FALSE(fs::exists(fixture.output_dir() + "/zelm01.dat"));
  }
}

TEST(compiler_refusals, bank_size_limits) {
  {
    course_fixture fixture;
    // Bank 4 already holds questions 46 to 60, so this one is its sixteenth. Positions count from
    // 0, hence question_line(15) in the expected message.
    fixture.append("banks/zelm04.bank", practice_question(61, {}));
    const problem_list problems = fixture.compile();
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(messages(problems).find(":" + std::to_string(question_line(15)) +
                                      ": a bank holds at most 15 questions"),
              std::string::npos)
        << messages(problems);
  }
  {
    // Records of 1 + 2 + 17 + 17 lines: the ninth ends at line 335.
    course_fixture fixture;
    // The arguments are solution lines, hint lines and number of questions. The two lines before
    // the first record and nine records of 37 lines give 2 + 9 * 37 = 335.
    fixture.write_bank(3, {17, 17, 15});
    const problem_list problems = fixture.compile();
    const std::string all = messages(problems);
    const int ninth = 2 + (14 + 15 + 16) * 8;
    EXPECT_NE(all.find("zelm03.bank:" + std::to_string(ninth) +
                       ": the bank reaches 335 lines"),
              std::string::npos)
        << all;
  }
  {
    course_fixture fixture;
    // One question too few: a practice bank must hold exactly 15, so 14 is refused just as 16 is.
    fixture.write_bank(2, {2, 1, 14});
    EXPECT_NE(messages(fixture.compile()).find("holds 14 questions"),
              std::string::npos);
  }
}

// Both faults go into one compile and both must be reported, so the compiler has to go on past the
// first. The content of the stray figure is a valid command; its file name alone gets it refused.
TEST(compiler_refusals, missing_and_unknown_sources) {
  course_fixture fixture;
  fs::remove(fixture.source_dir() + "/banks/zelm03.bank");
  fixture.write("figures/zelm5.fig", "line 0 0 1 1 1\n");
  const std::string all = messages(fixture.compile());
  EXPECT_NE(all.find("zelm03.bank: is missing"), std::string::npos) << all;
  EXPECT_NE(all.find("zelm5.fig: is not a source the course compiler reads"),
            std::string::npos)
      << all;
}

}  // namespace
