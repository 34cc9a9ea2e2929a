/*
 * Tests how a question bank is read: where its records start, how lines are stored, how number
 * fields convert and which files end the program. The tests that need a file build it in a
 * temporary folder, mostly from length_line and record, and load it with read_file into the shared
 * buffer lines. The same call sets record_start, so the checks after it speak of the file read
 * last.
 */
#include "bank.h"

#include <string>

#include "fatal_exit.h"
#include "temp_folder.h"

namespace {

using bank = in_temp_folder;
bank_buffer lines;

// A record-length line for the given lengths (the rest 0).
std::string length_line(std::initializer_list<int> lengths) {
  // Three blanks come first, so the length of record k starts at column 3 + 3k. The lengths 12, 14
  // and 10 give "    12 14 10".
  std::string line = "   ";
  for (const int length : lengths) {
    char field[8];
    std::snprintf(field, sizeof field, "%3d", length);
    line += field;
  }
  return line;
}

// One record: header plus the given counts of lines.
std::string record(int question, int solution, int hint, int number) {
  // The header is a line of the record too, so the matching length is the three counts plus 1: 8,
  // 2 and 1 make 12.
  char header[64];
  std::snprintf(header, sizeof header, "%3d%3d%3d  3%3d  2  4  0  1  0\r\n",
                question, solution, hint, number);
  std::string text = header;
  for (int i = 0; i < question + solution + hint; ++i) text += "line\r\n";
  return text;
}

}  // namespace

TEST_F(bank, record_start_follows_the_length_line) {
  write_file("b.dat", length_line({12, 14, 10}) + "\r\ncomment\r\n" +
                          record(8, 2, 1, 1) + record(10, 2, 1, 2) +
                          record(6, 2, 1, 3));
  read_file(lines, "b.dat");
  // Lines count from 1, and the length line and the comment take the first two. The next starts
  // add the lengths: 3 + 12 = 15 and 15 + 14 = 29.
  EXPECT_EQ(record_start[0], 3);
  EXPECT_EQ(record_start[1], 15);
  EXPECT_EQ(record_start[2], 29);
  EXPECT_EQ(record_start[3], 0) << "a length of 0 marks the missing records";
  EXPECT_EQ(record_start[15], 0);
  const record_header h = read_header(lines, 15);
  EXPECT_EQ(h.question_lines, 10);
  EXPECT_EQ(h.question_number, 2);
  EXPECT_EQ(h.mark_row, 2);
  EXPECT_EQ(h.mark_col, 4);
  EXPECT_EQ(h.letter_set, 0) << "a blank letter set reads as 0";
}

TEST_F(bank, dos_text_lines_are_stored_with_their_line_end) {
  const std::string eighty(80, 'x');
  // The literal is broken after \x1A because the "a" and "f" that follow are hex digits and would
  // join the escape.
  write_file("b.dat", length_line({4}) + "\r\nsecond\nthird\r\n" + eighty +
                          "\r\nlone\rcr\r\n\x1A"
                          "after the end of the data\r\n");
  read_file(lines, "b.dat");
  EXPECT_STREQ(lines[2], "second\n") << "a lone LF ends a line too";
  EXPECT_STREQ(lines[3], "third\n");
  // The 80 characters do not fit one stored line: 74 stay here without a line end, and the other 6
  // take the next line with it, which moves every later line down by one.
  EXPECT_EQ(std::string(lines[4]), std::string(74, 'x'));
  EXPECT_EQ(std::string(lines[5]), std::string(6, 'x') + "\n");
  EXPECT_STREQ(lines[6], "lone\rcr\n") << "only CR LF is one line end";
  EXPECT_STREQ(lines[7], "") << "Ctrl-Z ends the data";
}

TEST_F(bank, field_conversion) {
  // A field is read from its column until the number ends, not for three columns only, as "12345"
  // shows. Text without a number, or a column past the end of the line, gives 0.
  struct {
    const char* line;
    int column;
    int value;
  } const cases[] = {
      {"  7 12", 0, 7}, {"  7 12", 3, 12}, {"   ", 0, 0},       {"", 5, 0},
      {" -4x", 0, -4},  {"  9\n", 0, 9},   {"12345", 0, 12345}, {"ab", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(field_value(c.line, c.column), c.value)
        << '"' << c.line << "\" column " << c.column;
  }
}

TEST_F(bank, failures_end_the_program) {
  EXPECT_FATAL(read_file(lines, "missing.dat"), "can't open file READ_FILE");
  std::string long_bank = length_line({1}) + "\r\n";
  // These headers ask for no lines, so it is the length of the file, 331 lines, that has to fail.
  for (int i = 0; i < 330; ++i) long_bank += "  0  0  0\r\n";
  write_file("long.dat", long_bank);
  EXPECT_FATAL(read_file(lines, "long.dat"), "I/O error READ_FILE");
  // A record header that claims more lines than the bank holds.
  write_file("short.dat", length_line({40}) + "\r\n\r\n" +
                              record(30, 5, 1, 1).substr(0, 60));
  // The cut at 60 bytes keeps the 32-byte header and five lines, the last without its line end, of
  // the 35 that the header claims.
  EXPECT_FATAL(read_file(lines, "short.dat"), "I/O error READ_FILE");
}

// Counts no bank can hold, summed as they stand, would overflow: the sums
// are taken wide, so the answer is the one the numbers give.
TEST_F(bank, counts_too_large_for_any_bank) {
  // As a field reads on past its three columns, one run of nines makes all three line counts huge.
  const std::string nines(30, '9');
  write_file("header.dat", length_line({10}) + "\r\n\r\n" + nines +
                               "  1  3  1  2  4  0  1  0\r\n" +
                               record(5, 2, 1, 2).substr(0, 60));
  EXPECT_FATAL(read_file(lines, "header.dat"), "I/O error READ_FILE");
  // Every length 999999999: records 1 to 14 start far past the end of the
  // file, so record 0 is the bank's only one.
  write_file("lengths.dat",
             "   " + std::string(50, '9') + "\r\n\r\n" + record(2, 1, 1, 1));
  read_file(lines, "lengths.dat");
  // A start is the sum of the lengths before it, so the huge length of record 0 does not move
  // record 0 itself.
  EXPECT_EQ(record_start[0], 3);
  for (int k = 1; k < records_per_bank; ++k) EXPECT_EQ(record_start[k], 0) << k;
}

TEST_F(bank, walk_position_of_a_question) {
  // Questions and records count from 0, banks from 1, with 15 questions to a bank: 17 is 15 + 2,
  // so bank 2, record 2; 59 is 45 + 14, so bank 4, record 14.
  EXPECT_EQ(position_of_question(0).bank_index, 1);
  EXPECT_EQ(position_of_question(17).bank_index, 2);
  EXPECT_EQ(position_of_question(17).record_index, 2);
  EXPECT_EQ(position_of_question(59).bank_index, 4);
  EXPECT_EQ(position_of_question(59).record_index, 14);
}
