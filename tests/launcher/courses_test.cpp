// Several courses installed side by side: the chooser, --course by id, each
// student's progress kept apart per course, and a student folder of the
// one-course layout moved into its course's folder at the first start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "installed_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Replaces line `number` (from 1) of a DOS text file.
void set_line(const fs::path& path, int number, const std::string& text) {
  std::string file = file_text(path);
  size_t at = 0;
  for (int i = 1; i < number; ++i) at = file.find('\n', at) + 1;
  file.replace(at, file.find('\r', at) - at, text);
  write_text(path, file);
}

class courses : public installed_suite_test {
 protected:
  // A second course installed beside the bundled one: its files, under
  // another id, title and test name.
  void install_second_course() {
    const fs::path other = suite.course().parent_path() / "extra";
    fs::create_directory(other);
    for (const auto& entry : fs::directory_iterator(suite.course())) {
      fs::copy_file(entry.path(), other / entry.path().filename());
    }
    fs::permissions(other / "zel_crs.dat", fs::perms::owner_write,
                    fs::perm_options::add);
    set_line(other / "zel_crs.dat", 2, "extra");
    set_line(other / "zel_crs.dat", 3, "TEST #9");
    set_line(other / "zel_crs.dat", 4, "Extra Practice");
  }
};

// The install as the package has it: every course the build makes.
class installed_courses : public installed_suite_test {
 protected:
  installed_courses() : installed_suite_test(true) {}
};

TEST_F(courses, chooser_and_course_id_keep_each_courses_progress_apart) {
  install_second_course();
  const command_result listed = suite.run("zel-math", {"--list-courses"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "extra\tExtra Practice\t" +
                            (suite.course().parent_path() / "extra").string() +
                            "\n" + "test2\tZEL Math Practice Test 2\t" +
                            suite.course().string() + "\n");
  start_launcher();
  ASSERT_NO_FATAL_FAILURE(reach_chooser());
  EXPECT_TRUE(run->find("A.  Extra Practice")) << run->dump();
  EXPECT_TRUE(run->find("B.  ZEL Math Practice Test 2")) << run->dump();
  EXPECT_TRUE(run->find("Not started")) << run->dump();
  run->send_text("a");
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  EXPECT_TRUE(run->find(" ZEL MATH MENU : TEST #9 ")) << run->dump();
  run->send_text("e");
  ASSERT_NO_FATAL_FAILURE(expect_text("Clear score file"));
  ASSERT_NO_FATAL_FAILURE(clear_for("Lee Park"));
  leave_menu();
  // By id, no chooser; the other course knows nothing of the new name.
  start_launcher({"--course", "test2"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  EXPECT_TRUE(run->find(" ZEL MATH MENU : TEST #2 ")) << run->dump();
  EXPECT_FALSE(run->find("Lee Park")) << run->dump();
  leave_menu();
  const fs::path student = suite.student("default");
  EXPECT_TRUE(file_text(student / "courses/extra/sm_zel.dat")
                  .starts_with("Lee Park\r\n"));
  EXPECT_TRUE(file_text(student / "courses/test2/sm_zel.dat")
                  .starts_with("NEW STUDENT\r\n"));
  // The chooser tells the student's status in each course.
  start_launcher();
  ASSERT_NO_FATAL_FAILURE(reach_chooser());
  EXPECT_FALSE(run->find("Not started")) << run->dump();
  EXPECT_TRUE(run->find("No options in progress")) << run->dump();
  run->send_key(key::escape);
  expect_end(launcher_end);
  const command_result list = suite.run("zel-math", {"--list"});
  EXPECT_NE(list.out.find("default\textra\t"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("default\ttest2\t"), std::string::npos) << list.out;
  const command_result only =
      suite.run("zel-math", {"--list", "--course", "extra"});
  EXPECT_EQ(only.out.find("\ttest2\t"), std::string::npos) << only.out;
  EXPECT_NE(only.out.find("\tLee Park\t"), std::string::npos) << only.out;
}

// The install as the package has it: every course the build makes, the
// second practice test ordered before the bundled one.
TEST_F(installed_courses, the_chooser_lists_every_course_the_build_installs) {
  const command_result listed = suite.run("zel-math", {"--list-courses"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_TRUE(listed.out.starts_with("test1\tZEL Math Practice Test 1\t"))
      << listed.out;
  EXPECT_NE(listed.out.find("\ntest2\tZEL Math Practice Test 2\t"),
            std::string::npos)
      << listed.out;
  start_launcher();
  ASSERT_NO_FATAL_FAILURE(reach_chooser());
  EXPECT_TRUE(run->find("A.  ZEL Math Practice Test 1")) << run->dump();
  EXPECT_TRUE(run->find("B.  ZEL Math Practice Test 2")) << run->dump();
  run->send_key(key::enter);  // the marked course: the first
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  EXPECT_TRUE(run->find(" ZEL MATH MENU : TEST #1 ")) << run->dump();
  leave_menu();
  EXPECT_TRUE(
      fs::exists(suite.student("default") / "courses/test1/sm_zel.dat"));
  EXPECT_FALSE(fs::exists(suite.student("default") / "courses/test2"));
}

// The chooser and the menu after it are one screen: the terminal enters the
// alternate screen once, for the chooser, and leaves it once, at the menu's
// end, so the shell's screen never shows between them. Leaving the chooser
// gives the shell's screen back at once.
TEST_F(courses, the_chooser_and_the_menu_share_one_alternate_screen) {
  install_second_course();
  constexpr std::string_view enter = "\x1b[?1049h", leave = "\x1b[?1049l";
  const auto count = [](const std::string& out, std::string_view what) {
    int found = 0;
    for (size_t at = out.find(what); at != std::string::npos;
         at = out.find(what, at + 1)) {
      ++found;
    }
    return found;
  };
  {
    start_launcher();
    ASSERT_NO_FATAL_FAILURE(reach_chooser());
    run->send_text("a");
    ASSERT_NO_FATAL_FAILURE(reach_menu());
    const size_t menu_drawn = run->output().find(" ZEL MATH MENU");
    ASSERT_NE(menu_drawn, std::string::npos);
    EXPECT_EQ(run->output().find(leave), std::string::npos) << run->dump();
    leave_menu();
    const std::string& out = run->output();
    EXPECT_EQ(count(out, enter), 1);
    ASSERT_EQ(count(out, leave), 1);
    EXPECT_LT(out.find(enter), out.find(" ZEL MATH COURSES "));
    EXPECT_GT(out.find(leave), menu_drawn);
    EXPECT_EQ(out.find("MENU", out.find(leave)), std::string::npos);
  }
  start_launcher();
  ASSERT_NO_FATAL_FAILURE(reach_chooser());
  run->send_key(key::escape);
  expect_end(launcher_end);
  EXPECT_EQ(count(run->output(), enter), 1);
  EXPECT_EQ(count(run->output(), leave), 1);
}

// A folder as the one-course launcher left it: the student's score file and
// settings, a file the programs keep beside the score file, and a link to
// every course file.
TEST_F(courses, a_one_course_folder_moves_into_its_course_byte_for_byte) {
  const fs::path student = suite.student("Ana");
  fs::create_directories(student);
  fs::permissions(student, fs::perms::owner_all, fs::perm_options::replace);
  for (const auto& entry : fs::directory_iterator(suite.course())) {
    const std::string name = entry.path().filename().string();
    if (name != "sm_zel.dat") fs::create_symlink(entry.path(), student / name);
  }
  const std::string scores = "Ana Diaz\r\n2100\r\n2100\r\n1\r\n99\r\n" +
                             std::string(1, '3') + std::string(59, '0');
  write_text(student / "sm_zel.dat", scores);
  write_text(student / "zel_hst.dat", "an attempt\r\n");
  write_text(student / "settings", "# kept\nminutes=70\n");
  struct stat before {};
  ASSERT_EQ(stat((student / "sm_zel.dat").c_str(), &before), 0);
  start_launcher({"--student", "Ana"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  EXPECT_TRUE(run->find("STUDENT: Ana Diaz")) << run->dump();
  EXPECT_TRUE(run->find("Test Mode in progress")) << run->dump();
  leave_menu();
  const fs::path moved = student / "courses/test2";
  EXPECT_EQ(file_text(moved / "sm_zel.dat"), scores);
  struct stat after {};
  ASSERT_EQ(stat((moved / "sm_zel.dat").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, renamed
  EXPECT_EQ(file_text(moved / "zel_hst.dat"), "an attempt\r\n");
  EXPECT_EQ(file_text(student / "settings"), "# kept\nminutes=70\n");
  // Nothing of the course is left in the student's own folder.
  EXPECT_FALSE(fs::exists(fs::symlink_status(student / "sm_zel.dat")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(student / "zelm01.dat")));
  EXPECT_TRUE(fs::is_symlink(moved / "zelm01.dat"));
}

namespace {

// One entry of a student folder as a release left it: a plain file (its
// bytes in the fixture folder) or a link with the target the release wrote.
struct release_entry {
  bool link = false;
  std::string name;
  fs::perms mode = fs::perms::none;
  std::string target;
};

struct release_folder {
  fs::perms mode = fs::perms::none;
  std::vector<release_entry> entries;
};

release_folder read_release_manifest(const fs::path& manifest) {
  release_folder folder;
  std::ifstream in(manifest);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.starts_with("#")) continue;
    std::istringstream fields(line);
    std::string kind, first, second;
    fields >> kind >> first >> second;
    if (kind == "dir") {
      folder.mode = static_cast<fs::perms>(std::stoi(first, nullptr, 8));
    } else if (kind == "file") {
      folder.entries.push_back(
          {false,
           second,
           static_cast<fs::perms>(std::stoi(first, nullptr, 8)),
           {}});
    } else if (kind == "link") {
      folder.entries.push_back({true, first, fs::perms::none, second});
    } else {
      ADD_FAILURE() << "unknown entry in " << manifest << ": " << line;
    }
  }
  return folder;
}

fs::perms mode_of(const fs::path& path) {
  return fs::symlink_status(path).permissions() & fs::perms::mask;
}

}  // namespace

// The folder zel-math 1.0.0 made for a student who entered a name and left
// the test at question 4, laid out as the release left it: its files with
// their bytes and modes, its links to the old install's course (gone now).
// The first start moves it into the course's folder, and the student goes on
// where the release stopped.
TEST_F(courses, a_folder_the_release_made_goes_on_in_its_course) {
  const fs::path fixtures = ZEL_LAUNCHER_FIXTURES;
  const fs::path files = fixtures / "release-1.0.0-student";
  const release_folder release =
      read_release_manifest(fixtures / "release-1.0.0-student.txt");
  ASSERT_FALSE(release.entries.empty());
  const fs::path student = suite.student("default");
  fs::create_directories(student);
  fs::permissions(suite.data(), fs::perms::owner_all,
                  fs::perm_options::replace);
  fs::permissions(student, release.mode, fs::perm_options::replace);
  for (const release_entry& e : release.entries) {
    if (e.link) {
      fs::create_symlink(e.target, student / e.name);
    } else {
      fs::copy_file(files / e.name, student / e.name);
      fs::permissions(student / e.name, e.mode, fs::perm_options::replace);
    }
  }
  const std::string scores = file_text(files / "sm_zel.dat");
  ASSERT_TRUE(scores.starts_with("Rosa Lima\r\n")) << scores;

  start_launcher();
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  EXPECT_TRUE(run->find("STUDENT: Rosa Lima")) << run->dump();
  EXPECT_TRUE(run->find("Test Mode in progress")) << run->dump();
  leave_menu();
  const fs::path moved = suite.progress("default");
  EXPECT_EQ(file_text(moved / "sm_zel.dat"), scores);
  for (const release_entry& e : release.entries) {
    SCOPED_TRACE(e.name);
    if (e.link) {
      // The stale link is gone; the course folder links the installed file.
      EXPECT_FALSE(fs::exists(fs::symlink_status(student / e.name)));
      ASSERT_TRUE(fs::is_symlink(moved / e.name));
      EXPECT_EQ(fs::read_symlink(moved / e.name),
                fs::canonical(suite.course()) / e.name);
      continue;
    }
    // Each plain file kept, its bytes and mode too, in the student's folder
    // or in the course's, and in one of them only.
    const bool stays = fs::exists(fs::symlink_status(student / e.name));
    const fs::path now = (stays ? student : moved) / e.name;
    EXPECT_NE(stays, fs::exists(fs::symlink_status(moved / e.name)));
    EXPECT_EQ(file_text(now), file_text(files / e.name));
    EXPECT_EQ(mode_of(now), e.mode);
  }

  // The test goes on at the first question the release left open, with
  // the name and the answers it saved.
  start_launcher();
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  ASSERT_NO_FATAL_FAILURE(reach_test_help());
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text("QUESTION:  04"));
  EXPECT_TRUE(run->find("STUDENT:   Rosa Lima")) << run->dump();
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_text("Test Mode in progress"));
  leave_menu();
  const std::string saved = file_text(moved / "sm_zel.dat");
  ASSERT_EQ(saved.size(), scores.size()) << saved;
  EXPECT_EQ(saved.substr(saved.size() - 60), scores.substr(scores.size() - 60));
}

// A course of an author's own: made with the kit, changed, built with the
// installed compiler and run with the installed launcher, it shows the
// author's texts on every screen that takes them from the course.
TEST_F(courses, an_authors_course_shows_its_own_texts) {
  const fs::path source = suite.root / "mine";
  const fs::path built = suite.root / "mine-built";
  ASSERT_EQ(suite.run("zel_course", {"--new", source.string()}).status, 0);
  auto replace = [](const fs::path& path, const std::string& from,
                    const std::string& to) {
    std::string text = file_text(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    write_text(path, text);
  };
  replace(source / "course.txt", "test: MY TEST", "test: TEST #7");
  replace(source / "course.txt", "topic 1: Pre-Algebra",
          "topic 1: Numbers First");
  replace(source / "title.txt", "My Course\n", "An Author's Own Course\n");
  replace(source / "figures/zelm05.fig", "label 9 17 \"x\"",
          "label 9 17 \"hyp\"");
  replace(source / "banks/zelm01.bank", "What is 7 + 1 ?",
          "What is \xe2\x88\x9a"
          "49 + 1 ?");
  replace(source / "banks/zelm01.bank", "check: 7 + 1", "check: sqrt(49) + 1");
  const command_result build =
      suite.run("zel_course", {source.string(), built.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_NE(file_text(built / "zelm01.dat").find("What is ~849 + 1 ?"),
            std::string::npos);

  start_launcher({"--course", built.string()});
  ASSERT_NO_FATAL_FAILURE(reach_title());
  EXPECT_TRUE(run->find("An Author's Own Course")) << run->dump();
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_screen(" ZEL MATH MENU : TEST #7 "));
  run->send_text("a");
  ASSERT_NO_FATAL_FAILURE(expect_text("This is page 0 of the help"));
  run->send_key(key::space);
  // The screen reads as code page 437: the square root is 251.
  ASSERT_NO_FATAL_FAILURE(
      expect_text("What is \xfb"
                  "49 + 1 ?"));
  EXPECT_TRUE(run->find("TOPIC: Numbers First")) << run->dump();
  for (const char* answer : {"b", "g", "d", "j"}) {  // questions 1 to 4
    run->send_text(answer);
    ASSERT_NO_FATAL_FAILURE(expect_settled(milliseconds(60)));
  }
  ASSERT_NO_FATAL_FAILURE(expect_text("How long is"));
  run->send_key(key::f9);
  ASSERT_NO_FATAL_FAILURE(expect_text("hyp"));
  EXPECT_TRUE(run->find("How long is the side x?")) << run->dump();
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text("the side x ?"));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_text("Test Mode in progress"));
  leave_menu();
}

TEST_F(courses, a_course_folder_that_cannot_serve_is_told_in_one_line) {
  const fs::path root = suite.root.path();
  fs::create_symlink(root / "loop", root / "loop");
  const fs::path old = root / "old";
  fs::create_directory(old);
  for (const auto& entry : fs::directory_iterator(suite.course())) {
    fs::copy_file(entry.path(), old / entry.path().filename());
  }
  fs::remove(old / "zel_fg1.dat");
  // A folder with a bank of the other practice test in it.
  const fs::path mixed = root / "mixed";
  fs::create_directory(mixed);
  for (const auto& entry : fs::directory_iterator(suite.course())) {
    fs::copy_file(entry.path(), mixed / entry.path().filename());
  }
  fs::permissions(mixed / "zelm03.dat", fs::perms::owner_write,
                  fs::perm_options::add);
  write_text(mixed / "zelm03.dat", file_text(mixed / "zelm02.dat"));
  struct refusal {
    std::string course;
    int status;
    std::string message;
  };
  const refusal cases[] = {
      {"nosuchcourse", 2,
       "zel-math: no installed course and no course folder nosuchcourse"},
      {(root / "loop").string(), 1,
       "zel-math: cannot use the course folder " + (root / "loop").string() +
           ": Too many levels of symbolic links"},
      {old.string(), 1,
       (old / "zel_fg1.dat").string() +
           ": is missing: the course was built by an older zel_course"},
      {mixed.string(), 1,
       (mixed / "zelm03.dat").string() +
           ": is not the file the course was built with"},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.course);
    const command_result r = suite.run("zel-math", {"--course", c.course});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The checker's lines, then the launcher's one: every line names a file
    // or the course.
    EXPECT_TRUE(r.err.ends_with("\n")) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
