/*
 * Builds a temporary course folder and student folders as input for tests. Keys, topics and letter
 * sets are computed from the question number, so the answer key, the banks and the score files
 * agree with one another. The constructor writes the course files first, since add_student links
 * each student to the answer key there. add_sample_class then adds a fixed set of students through
 * add_student.
 */
#include "class_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "attempt_history.h"

namespace class_fixture {

// Cycles through 1 to 5: question 1 has key 2, question 4 has key 5 and question 5 has key 1.
int key_of(int q) {
  return q % 5 + 1;
}

int topic_of(int q) {
  // The last question of each topic. Question 17 passes 16 but not 26, so it is topic 2. The
  // search stops only at an entry not below q, so q may not exceed 60.
  constexpr int topic_ends[] = {16, 26, 34, 44, 52, 60};
  int topic = 1;
  while (q > topic_ends[topic - 1]) ++topic;
  return topic;
}

std::string answer_key_text() {
  std::string text = "ANSWER KEY\r\n";
  for (int q = 1; q <= 60; ++q) text += static_cast<char>('0' + key_of(q));
  for (int q = 1; q <= 60; ++q) text += static_cast<char>('0' + topic_of(q));
  return text + "\r\n";
}

int letter_set_of(int q) {
  return q % 2 == 0 ? 1 : 0;
}

std::string bank_text(int bank) {
  std::string text = "   ";
  for (int k = 0; k < 15; ++k) text += "  1";
  text += "\r\nBANK\r\n";
  for (int k = 0; k < 15; ++k) {
    // Each bank holds 15 consecutive questions: bank 2 has 16 to 30, and bank 4 ends at 45 + 14 +
    // 1 = 60.
    const int q = (bank - 1) * 15 + k + 1;
    char header[64];
    // Every number takes three columns, so the fields stay in place for one or two digits.
    // Question 16 gives key 2, number 16, topic 1 and letter set 1.
    std::snprintf(header, sizeof header, "  0  0  0%3d%3d  0  0  0%3d%3d\r\n",
                  key_of(q), q, topic_of(q), letter_set_of(q));
    text += header;
  }
  return text;
}

std::string score_text(const std::string& name, int time_left, int status,
                       const codes& answers) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%04d\r\n%04d\r\n%d\r\n99\r\n",
                time_left, time_left, status);
  std::string text = name + "\r\n" + numbers;
  // One digit for each answer, so codes must be 0 to 9. No line end follows, which lets the
  // damaged sample lose answers simply by being shortened.
  for (const int code : answers) text += static_cast<char>('0' + code);
  return text;
}

void set_file_time(const std::filesystem::path& path, std::time_t when) {
  const timespec times[2] = {{when, 0}, {when, 0}};
  // Sets access and modification time alike, in whole seconds; a symbolic link would be stamped
  // itself, not its target.
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

class_folder::class_folder()
    : course_(root_ / "course"), data_(root_ / "students") {
  // The report's dates in the one time zone every machine has.
  setenv("TZ", "UTC", 1);
  // Makes the new TZ take effect, for the whole process and not just for this object.
  tzset();
  std::filesystem::create_directory(course_);
  std::filesystem::create_directory(data_);
  std::ofstream(course_ / "am_zel.dat", std::ios::binary) << answer_key_text();
  for (int bank = 1; bank <= 4; ++bank) {
    std::ofstream(course_ / ("zelm0" + std::to_string(bank) + ".dat"),
                  std::ios::binary)
        << bank_text(bank);
  }
}

std::filesystem::path class_folder::add_student(
    const std::string& folder, const std::string& score_bytes) {
  const std::filesystem::path student = data_ / folder;
  std::filesystem::create_directory(student);
  std::filesystem::create_symlink(course_ / "am_zel.dat",
                                  student / "am_zel.dat");
  if (!score_bytes.empty()) {
    std::ofstream(student / "sm_zel.dat", std::ios::binary) << score_bytes;
    // The stream above is a temporary, closed by the end of its statement. Stamping the file
    // before that would let the final write replace the time.
    set_file_time(student / "sm_zel.dat", score_file_time);
  }
  return student;
}

namespace {

// Questions first to last answered with their keys.
codes correct(int first, int last) {
  // Starts from all zeros, the code left for questions outside the range. Question q sits at index
  // q - 1.
  codes answers{};
  for (int q = first; q <= last; ++q) answers[q - 1] = key_of(q);
  return answers;
}

// Takes the next choice in the cycle, so it stays within 1 to 5 and differs from the key: key 4
// gives 5, key 5 gives 1.
int wrong(int q) {
  return key_of(q) % 5 + 1;
}

}  // namespace

void class_folder::add_sample_class() {
  add_student("ann", score_text("Ann Fresh", 3600, 0, codes{}));

  // 20 minutes used; 1-20 answered but 3 wrong and 5 skipped.
  codes bob = correct(1, 20);
  bob[2] = wrong(3);
  bob[4] = 9;
  // Given 90 minutes, of which 50 are used.
  const std::filesystem::path bob_folder =
      add_student("bob", score_text("Bob Testing", 2400, 1, bob));
  // This setting changes the time used: 90 minutes are 5400 seconds, and with 2400 left 3000 are
  // used, which is 50 minutes. With 60 minutes it would be 20.
  std::ofstream(bob_folder / "settings") << "minutes=90\n";

  // The whole time used; every Trigonometry question wrong.
  codes cy = correct(1, 60);
  for (int q = 53; q <= 60; ++q) cy[q - 1] = wrong(q);
  // Two attempts kept before this one, the better of them before it, and a
  // line of the history damaged.
  const std::filesystem::path cy_folder =
      add_student("cy", score_text("Cy Done", 0, 4, cy));
  kept_attempt first;
  first.name = "Cy Done";
  first.ended = score_file_time - 7 * 24 * 3600;
  first.allowed = 3600;
  first.status = 4;
  first.correct = 30;
  // Indexed by topic number, so slot 0 stays 0. The slots add up to the total in correct: 30 here
  // and 55 in the second attempt.
  first.topic_correct = std::array<int, 7>{0, 10, 5, 5, 5, 5, 0};
  kept_attempt second = first;
  second.ended += 24 * 3600;
  second.correct = 55;
  second.topic_correct = std::array<int, 7>{0, 16, 10, 8, 10, 8, 3};
  // The damaged line stands between the good ones, so a reader that gave up there would miss the
  // second attempt, whose 55 beats the 52 of the current score file.
  std::ofstream(cy_folder / "history", std::ios::binary)
      << attempt_line(first) << "attempt 1 damaged\n"
      << attempt_line(second);
  set_file_time(cy_folder / "history", second.ended);

  // The tutorial leaves the time alone; 1-10 answered, 1 wrong.
  codes dee = correct(1, 10);
  dee[0] = wrong(1);
  add_student("dee", score_text("Dee Tutorial", 3600, 5, dee));

  add_student("eve", score_text("Smith, \"Eve\"", 1234, 8, correct(1, 60)));

  // Half the answer codes lost.
  std::string damaged = score_text("Zed Damaged", 1800, 1, correct(1, 60));
  // The text ends with the 60 answer digits, so this cuts off the last 30 and leaves the name,
  // times and status whole.
  damaged.resize(damaged.size() - 30);
  add_student("zed", damaged);
  // Empty bytes mean that no score file is written; the folder holds just the link to the answer
  // key.
  add_student("nofile", "");
}

}  // namespace class_fixture
