// zel-math installed and moved, as a student uses it from one day to the
// next, and as it answers what it cannot do.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "installed_fixture.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that the score file's "\r\n" line ends compare byte for byte. A file that
// cannot be opened gives an empty string, not a failure.
std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The permission bits with set-id and sticky, without the file type. When stat fails the test is
// marked as failed and the zeroed struct gives mode 0.
mode_t mode_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

class launcher : public installed_suite_test {};

// One student's folder is carried through two sessions, then a second student is added beside it.
// The order matters: the later checks compare with the score file that the first session left.
TEST_F(launcher, a_second_start_resumes_where_the_student_left_off) {
  {
    start_launcher();
    ASSERT_NO_FATAL_FAILURE(reach_menu());
    // The logo came first and stayed more than five seconds, at most six.
    const std::vector<long> sleeps = suite.sleeps();
    // The log gathers the sleeps of all sessions of this suite, so it is read here, while a single
    // start has written to it.
    ASSERT_EQ(sleeps.size(), 1u);
    // The wait ends on a whole second of the clock, six on from the second
    // the logo came in: more than five seconds, less the moment it took to
    // ask for the wait, and at most six.
    EXPECT_GT(sleeps[0], 4900);
    EXPECT_LE(sleeps[0], 6000);
    ASSERT_TRUE(run->find("No options in progress")) << run->dump();
    run->send_text("e");
    ASSERT_NO_FATAL_FAILURE(expect_text("Clear score file"));
    ASSERT_NO_FATAL_FAILURE(clear_for("Sam Ortiz"));
    ASSERT_NO_FATAL_FAILURE(reach_test_help());
    run->send_key(key::space);  // help page 0
    ASSERT_NO_FATAL_FAILURE(expect_text("QUESTION:  01"));
    // The choice c answers question 1 and brings up question 2, which is left unanswered. The
    // resumed test must therefore open at question 2.
    run->send_text("c");
    ASSERT_NO_FATAL_FAILURE(expect_text("QUESTION:  02"));
    run->send_key(key::escape);
    ASSERT_NO_FATAL_FAILURE(expect_screen("Test Mode in progress"));
    run->send_key(key::escape);
    expect_end(launcher_end);
  }
  const fs::path folder = suite.progress("default");
  EXPECT_EQ(mode_of(folder), 0700u);
  const std::string saved = file_text(folder / "sm_zel.dat");
  ASSERT_TRUE(saved.starts_with("Sam Ortiz\r\n")) << saved;
  // The file ends in a block of 60 digits, all zeros in the score file written by hand in the next
  // test. After the single answer c the block opens with "30".
  EXPECT_EQ(saved.substr(saved.size() - 60, 2), "30");

  // The course is linked from where the tree is now, not where it was put.
  const fs::path bank = fs::read_symlink(folder / "zelm01.dat");
  // read_symlink gives the link's stored target without following it. canonical resolves links in
  // the temporary path itself, so the comparison needs the launcher to store the resolved path.
  EXPECT_EQ(bank, fs::canonical(suite.course()) / "zelm01.dat");

  start_launcher();
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  EXPECT_TRUE(run->find("STUDENT: Sam Ortiz")) << run->dump();
  EXPECT_TRUE(run->find("Test Mode in progress")) << run->dump();
  // Starting again and reaching the menu must leave the score file as it was, byte for byte.
  EXPECT_EQ(file_text(folder / "sm_zel.dat"), saved);
  // The test goes on at the question after the answered one.
  ASSERT_NO_FATAL_FAILURE(reach_test_help());
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text("QUESTION:  02"));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_screen("Test Mode in progress"));
  run->send_key(key::escape);
  expect_end(launcher_end);

  // A second student starts fresh, and the list shows both.
  start_launcher({"--student", "B"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  EXPECT_TRUE(run->find("No options in progress")) << run->dump();
  EXPECT_FALSE(run->find("Sam Ortiz"));
  run->send_key(key::escape);
  expect_end(launcher_end);
  const command_result list = suite.run("zel-math", {"--list"});
  EXPECT_EQ(list.status, 0) << list.err;
  // A new student's score file begins with the name in the course's own sm_zel.dat, so the
  // expected name is read from there, up to the "\r" that ends its first line.
  const std::string fresh_name = file_text(suite.course() / "sm_zel.dat");
  // The list has one line for each student and course: student, course, progress folder, name in
  // the score file and state, with tabs between. B is expected before default.
  EXPECT_EQ(list.out, "B\ttest2\t" + suite.progress("B").string() + "\t" +
                          fresh_name.substr(0, fresh_name.find('\r')) +
                          "\tNo options in progress\n"
                          "default\ttest2\t" +
                          folder.string() +
                          "\tSam Ortiz\tTest Mode in progress\n");
}

TEST_F(launcher,
       missing_and_stale_course_links_are_repaired_and_the_scores_kept) {
  // A course folder of the student's choice, then the installed one again.
  temp_dir own_course;
  // The copy is a complete course, so the first start accepts it and links the student's folder to
  // it. The later start without --course then finds links that lead to the wrong place.
  for (const auto& entry : fs::directory_iterator(suite.course())) {
    own_course.copy_in(entry.path());
  }
  start_launcher({"--course", own_course.path().string()});
  ASSERT_NO_FATAL_FAILURE(reach_title());
  run->send_key(key::escape);
  expect_end(launcher_end);
  const fs::path folder = suite.progress("default");
  EXPECT_EQ(fs::read_symlink(folder / "zelm02.dat"),
            fs::canonical(own_course.path()) / "zelm02.dat");
  // A score file as the programs keep it: a name and four numbers, each ended by "\r\n", then the
  // 60 digits. The name differs from a new student's, so a file replaced by a fresh one would show
  // on the menu.
  const std::string scores =
      "Kim Lee\r\n1234\r\n1234\r\n1\r\n99\r\n" + std::string(60, '0');
  { std::ofstream(folder / "sm_zel.dat", std::ios::binary) << scores; }
  fs::remove(folder / "zelm03.dat");
  { std::ofstream(folder / "am_zel.dat") << "changed by hand"; }
  // What a start killed while it wrote the score file or a link leaves, and
  // a file of the student's own that only looks like it.
  { std::ofstream(folder / ".sm_zel.dat.Ab3xY9") << "NEW STUDENT\r\n"; }
  // This leftover is a link with a dot before a course file's name and .link after it. The file
  // .notes.link has the same shape, but notes is no course file.
  fs::create_symlink(suite.course() / "zelm01.dat",
                     folder / ".zelm01.dat.link");
  { std::ofstream(folder / ".notes.link") << "mine"; }
  start_launcher();
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  EXPECT_TRUE(run->find("STUDENT: Kim Lee")) << run->dump();
  run->send_key(key::escape);
  expect_end(launcher_end);
  const fs::path course = fs::canonical(suite.course());
  // Before this start zelm02.dat pointed to the student's own course and zelm03.dat was gone. Both
  // must now be links into the installed course.
  for (const char* name : {"zelm02.dat", "zelm03.dat", "am_zel.dat"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_symlink(folder / name));
    EXPECT_EQ(fs::read_symlink(folder / name), course / name);
  }
  EXPECT_EQ(file_text(folder / "sm_zel.dat"), scores);
  EXPECT_FALSE(fs::exists(folder / ".sm_zel.dat.Ab3xY9"));
  // is_symlink looks at the link itself, where exists would follow it and report on the target
  // instead.
  EXPECT_FALSE(fs::is_symlink(folder / ".zelm01.dat.link"));
  EXPECT_EQ(file_text(folder / ".notes.link"), "mine");
}

TEST_F(launcher,
       installed_course_is_read_only_and_every_program_tells_its_version) {
  for (const auto& entry : fs::directory_iterator(suite.course())) {
    // Mode 0444 lets nobody write, which matters because the students' folders link to these very
    // files instead of holding copies.
    EXPECT_EQ(mode_of(entry.path()), 0444u) << entry.path();
  }
  for (const char* program : {"zel-math", "zel_course", "zel_check"}) {
    const command_result result = suite.run(program, {"--version"});
    EXPECT_EQ(result.status, 0) << program;
    // The whole output is compared, so the program's name, one space, the version and a newline
    // are all that may be printed.
    EXPECT_EQ(result.out, std::string(program) + " " + ZEL_VERSION_TEXT + "\n");
  }
  const command_result help = suite.run("zel-math", {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--student NAME"), std::string::npos);
}

TEST_F(launcher, bad_input_gets_one_line_and_status_two_and_starts_nothing) {
  // Each row holds the arguments after the program's name and a part of the message they must
  // bring. Several rows sit just past a limit: a name of 65 bytes where 64 are allowed, and 0 and
  // 601 minutes where 1 to 600 are. The row with an escape byte expects a question mark in its
  // place, so that the message cannot steer the terminal.
  struct {
    std::vector<std::string> arguments;
    const char* message;
  } const cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"extra"}, "unexpected argument extra"},
      {{"--student"}, "--student needs a value"},
      {{"--student", ""}, "a student name cannot be empty"},
      {{"--student", "a/b"}, "cannot hold \"/\""},
      {{"--student", ".."}, "cannot hold \"..\""},
      {{"--student=x..y"}, "cannot hold \"..\""},
      {{"--student", ".hidden"}, "cannot start with \".\""},
      {{"--student", "tab\there"}, "cannot hold control characters"},
      {{"--student", "del\x7f"}, "cannot hold control characters"},
      {{"--student", std::string(65, 's')}, "at most 64 bytes"},
      {{"--student", "a", "--student", "b"}, "--student is given twice"},
      {{"--course", "/no/such/course"}, "no course folder /no/such/course"},
      {{"--home", ""}, "--home needs a folder"},
      {{"--list", "--quick"}, "--quick goes with a student's start"},
      {{"--csv", "--wide"}, "--wide goes with --report or --print"},
      {{"--list", "--student", "a"}, "--list takes only --home"},
      {{"--list", "--version"},
       "only one of --list, --history, --report, --csv, --print, --html,"},
      {{"--minutes", "0"}, "from 1 to 600, not \"0\""},
      {{"--minutes", "601"}, "from 1 to 600, not \"601\""},
      {{"--minutes", "-5"}, "from 1 to 600, not \"-5\""},
      {{"--minutes", "90x"}, "from 1 to 600, not \"90x\""},
      {{"--minutes", " 90"}, "from 1 to 600, not \" 90\""},
      {{"--minutes="}, "from 1 to 600, not \"\""},
      {{"--minutes", "1\x1b[2J"}, "not \"1?[2J\""},
      {{"--minutes"}, "--minutes needs a value"},
      {{"--minutes", "90", "--course", "/tmp"}, "--minutes takes only"},
      {{"--report", "--minutes", "90"}, "--report takes only --home"},
      {{"--screen-reader", "--no-screen-reader"}, "is given twice"},
      {{"--list", "--screen-reader"}, "--list takes only --home"},
      {{"--minutes", "90", "--screen-reader"}, "--minutes takes only"},
      // --course names the one course whose history to show.
      {{"--history", "--minutes", "5"},
       "--history takes only --student, --home and --course"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // There is no terminal here, which would also end in status 2. Finding the row's own message
    // shows that the arguments are judged before the terminal is.
    const command_result result = suite.run("zel-math", c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.starts_with("zel-math: ")) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // The first newline must be the last byte, which proves that the message is exactly one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // Checked once after the loop, this covers all the rows: a data folder made by any of them would
  // still be there.
  EXPECT_FALSE(fs::exists(suite.data()));
}

// The screen-reader mode is the student's own from the start that chose it
// until a start that turns it off: the menu tells a locked option in words.
TEST_F(launcher, the_screen_reader_mode_is_kept_for_the_student) {
  // One whole session that returns whether the menu showed a locked option in words. The calls use
  // no ASSERT macros, because those return without a value and this lambda returns a bool.
  const auto menu_in_words = [&](std::vector<std::string> arguments) {
    start_launcher(std::move(arguments));
    reach_menu();
    const bool in_words = run->find("not available yet").has_value();
    run->send_key(key::escape);
    expect_end(launcher_end);
    return in_words;
  };
  // The order of the six starts carries the test. The mode is off at first, turned on, still on
  // without the option, off for another student, turned off, and still off without the option.
  EXPECT_FALSE(menu_in_words({}));
  EXPECT_TRUE(menu_in_words({"--screen-reader"}));
  EXPECT_TRUE(menu_in_words({}));
  EXPECT_FALSE(menu_in_words({"--student", "other"}));
  EXPECT_FALSE(menu_in_words({"--no-screen-reader"}));
  EXPECT_FALSE(menu_in_words({}));
}

TEST_F(launcher, quick_goes_straight_to_the_menu) {
  start_launcher({"--quick", "--student", "Ana"});
  ASSERT_NO_FATAL_FAILURE(expect_screen("<ESC> EXIT :  <F1> HELP"));
  EXPECT_TRUE(run->find("No options in progress")) << run->dump();
  // Neither the logo nor the title screen came first.
  EXPECT_EQ(run->output().find("<SPACE BAR> START"), std::string::npos);
  // The logo would reach the terminal as a sixel picture, so an empty list shows that it was not
  // drawn.
  EXPECT_TRUE(run->sixel_pictures().empty());
  run->send_key(key::escape);
  expect_end(launcher_end);
  // Skipping the logo and the title must not skip the making of the student's folder and score
  // file.
  EXPECT_TRUE(fs::exists(suite.progress("Ana") / "sm_zel.dat"));
}

// A name with the PC's letters, as option E keeps it in the score file,
// shows as those letters on the menu, in the list and in the report's table
// and CSV (in UTF-8).
TEST_F(launcher, a_name_in_the_pcs_letters_shows_right_everywhere) {
  // The first session is there to create the score file, whose name is then replaced by hand.
  start_launcher({"--quick", "--student", "zoe"});
  ASSERT_NO_FATAL_FAILURE(expect_screen("<ESC> EXIT :  <F1> HELP"));
  run->send_key(key::escape);
  expect_end(launcher_end);
  const fs::path scores = suite.progress("zoe") / "sm_zel.dat";
  std::string bytes = file_text(scores);
  // Only the first line changes, up to its "\r"; the rest of the file stays valid. In the PC's
  // code page 437 the bytes 89, A5 and A4 are ë, Ñ and ñ. The literal is split before "ez" because
  // a hex escape takes in all the hex digits that follow, and e is one.
  bytes.replace(0, bytes.find('\r'),
                "Zo\x89 \xa5u\xa4"
                "ez");
  fs::remove(scores);
  std::ofstream(scores, std::ios::binary) << bytes;
  start_launcher({"--quick", "--student", "zoe"});
  ASSERT_NO_FATAL_FAILURE(
      expect_screen("STUDENT: Zo\x89 \xa5u\xa4"
                    "ez"));
  run->send_key(key::escape);
  expect_end(launcher_end);
  const std::string utf8 = "Zo\u00eb \u00d1u\u00f1ez";
  for (const char* option : {"--list", "--report", "--csv"}) {
    SCOPED_TRACE(option);
    const command_result result = suite.run("zel-math", {option});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(utf8), std::string::npos) << result.out;
  }
}

// Once from the first program to the last: the hand-overs between the
// programs (a child started, a program replaced) never leave the alternate
// screen, so the shell's screen never shows between them.
TEST_F(launcher, the_alternate_screen_is_held_across_the_whole_session) {
  start_launcher();
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  // Option E answered n and then option F each lead away from the menu and back, so the output
  // holds several hand-overs before the session ends.
  run->send_text("e");
  ASSERT_NO_FATAL_FAILURE(expect_text("Clear score file"));
  run->send_text("n");
  ASSERT_NO_FATAL_FAILURE(expect_screen("<ESC> EXIT :  <F1> HELP"));
  run->send_text("f");
  ASSERT_NO_FATAL_FAILURE(expect_screen("SKILL BUILDER MENU"));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_screen(" ZEL MATH MENU"));
  run->send_key(key::escape);
  expect_end(launcher_end);
  // The raw bytes are searched, not the screen, because a short flash of the shell's screen would
  // leave no trace on the final one.
  const std::string& out = run->output();
  constexpr std::string_view enter = "\x1b[?1049h", leave = "\x1b[?1049l";
  const size_t entered = out.find(enter);
  ASSERT_NE(entered, std::string::npos);
  // A second switch to the alternate screen would mean that one of the programs had entered it
  // again by itself.
  EXPECT_EQ(out.find(enter, entered + 1), std::string::npos);
  const size_t left = out.find(leave);
  ASSERT_NE(left, std::string::npos);
  EXPECT_EQ(out.find(leave, left + 1), std::string::npos);
  EXPECT_LT(entered, left);
  // Nothing is drawn after the way back to the shell's screen.
  EXPECT_EQ(out.find("MENU", left), std::string::npos);
}

TEST_F(launcher, a_terminal_that_cannot_show_the_suite_gets_one_line) {
  // Without a value TERM is taken out of the environment, which differs from an empty one and has
  // its own message. Names that cannot belong to a terminal, such as a path, one with control
  // bytes or one of 200 letters, are told apart from a well-formed name that the system does not
  // know.
  struct {
    std::optional<std::string> term;
    const char* message;
  } const cases[] = {
      {std::nullopt, "TERM is not set"},
      {"", "TERM is empty"},
      {"dumb", "TERM is dumb"},
      {"no-such-terminal",
       "TERM is no-such-terminal, which this system has "
       "no description of"},
      {"../../etc/passwd",
       "TERM is \"../../etc/passwd\", which names no "
       "terminal"},
      {"x\x1b]0;owned\x07",
       "TERM is \"x\\x1b]0;owned\\x07\", which names "
       "no terminal"},
      {std::string(200, 'x'), "which names no terminal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    session_options terminal;
    terminal.term = c.term;
    start_launcher({}, terminal);
    expect_end(2);
    EXPECT_TRUE(
        run->output().starts_with("zel-math needs a terminal; TERM is "))
        << run->output();
    EXPECT_NE(run->output().find(c.message), std::string::npos)
        << run->output();
    EXPECT_TRUE(run->output().ends_with("\r\n")) << run->output();
    // The terminal turns the newline into "\r\n". Its first place being the last two bytes proves
    // a single line.
    EXPECT_EQ(run->output().find("\r\n"), run->output().size() - 2);
    // One of the TERM values holds an escape byte itself, so this also shows that the message
    // spells it out as \x1b instead of sending it on.
    EXPECT_EQ(run->output().find('\x1b'), std::string::npos) << run->output();
  }
  // Standard input from the null device, as a script or a service starts it.
  const command_result piped = suite.run("zel-math", {});
  EXPECT_EQ(piped.status, 2);
  // Through a pipe the newline stays a plain "\n", unlike in the terminal cases above.
  EXPECT_EQ(piped.err,
            "zel-math needs a terminal; standard input is not a terminal\n");
  EXPECT_EQ(piped.out, "");
  EXPECT_FALSE(fs::exists(suite.data()));
}

TEST_F(launcher,
       a_course_that_fails_the_check_gets_its_messages_and_status_one) {
  temp_dir broken;
  for (const auto& entry : fs::directory_iterator(suite.course())) {
    // Everything but one question bank is copied, so the missing file is the course's one fault.
    if (entry.path().filename() != "zelm02.dat") broken.copy_in(entry.path());
  }
  const command_result result =
      suite.run("zel-math", {"--course", broken.path().string()});
  // Status 1 is kept apart from the 2 of bad arguments or an unusable terminal. As this run has no
  // terminal either, it also shows that the course is checked first.
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("zelm02.dat: is missing"), std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists(suite.data()));
}

TEST_F(launcher, home_option_keeps_the_students_in_the_given_folder) {
  temp_dir home;
  start_launcher({"--home", home.path().string(), "--student", "Ana"});
  ASSERT_NO_FATAL_FAILURE(reach_title());
  run->send_key(key::escape);
  expect_end(launcher_end);
  // The students lie directly in the given folder, without the zel-math level that the default
  // data folder has.
  EXPECT_TRUE(fs::exists(home / "Ana/courses/test2/sm_zel.dat"));
  EXPECT_FALSE(fs::exists(suite.data()));
  const command_result list =
      suite.run("zel-math", {"--list", "--home", home.path().string()});
  // Without the same --home the list would look in the default folder, where Ana is not.
  EXPECT_TRUE(list.out.starts_with("Ana\ttest2\t" +
                                   (home / "Ana/courses/test2").string()))
      << list.out;
}

TEST_F(launcher, list_tells_a_score_file_it_cannot_use_without_waiting_on_it) {
  temp_dir home;
  fs::create_directory(home / "Pip");
  // Opening a pipe file for reading normally waits for a writer, and none ever comes here. A list
  // that opened it like a plain file would hang.
  ASSERT_EQ(mkfifo((home / "Pip/sm_zel.dat").c_str(), 0600), 0);
  fs::create_directory(home / "Quin");
  const command_result list =
      suite.run("zel-math", {"--list", "--home", home.path().string()});
  EXPECT_EQ(list.status, 0);
  // A score file lying directly in the student's folder is listed under test2, with that folder as
  // its place. Quin's folder is empty, so a dash stands for the course.
  EXPECT_NE(list.out.find("Pip\ttest2\t" + (home / "Pip").string() +
                          "\t(the score file is not a plain file)"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("Quin\t-\t" + (home / "Quin").string() +
                          "\t(no score file)"),
            std::string::npos)
      << list.out;
}

}  // namespace
