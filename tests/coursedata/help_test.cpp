#include "help.h"

#include "bank.h"
#include "fatal_exit.h"
#include "temp_folder.h"

using help = in_temp_folder;

TEST_F(help, lines_1_to_49_are_stored_with_their_line_ends) {
  std::string text = "  2  3                       2  3\r\n";
  for (int i = 2; i <= 55; ++i) text += "line " + std::to_string(i) + "\r\n";
  write_file("x.hlp", text);
  static help_buffer buffer;
  help_file(buffer, "x.hlp");
  EXPECT_EQ(field_value(buffer[1], 0), 2);
  EXPECT_EQ(field_value(buffer[1], 27), 2);
  EXPECT_EQ(field_value(buffer[1], 30), 3);
  EXPECT_STREQ(buffer[2], "line 2\n");
  EXPECT_STREQ(buffer[49], "line 49\n");
  EXPECT_FATAL(help_file(buffer, "none.hlp"), "can't open file HELP_FILE");
}
