// One student's progress as the teacher's report shows it: read from the
// student's folder under the data folder, the score file against the
// course's answer key, with the tallies of the score report.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "answer_key.h"
#include "tally.h"

struct student_progress {
  std::string folder;   // the folder's name under the data folder
  std::string course;   // the id of the course the row is of
  std::string problem;  // why the folder has no figures; empty when it has
  std::string name;     // as the score file holds it, without its line end
  int course_status = 0;
  int time_allowed = 3600;  // seconds the student is given for the test
  int time_used = 0;        // seconds of them
  int answered = 0;         // questions with a choice recorded
  std::array<int, question_count> answers{};  // the score file's codes
  std::time_t last_change = 0;  // when the score file was last written
  score_tallies tallies;
  // The attempts of the history and the score file's own when it holds
  // answers; the best and the latest of their correct answers in all.
  int attempts = 0;
  std::optional<int> best_correct;
  std::optional<int> latest_correct;
  // The latest of the score file's last change, the last attempt kept and
  // the last drill answer.
  std::time_t last_activity = 0;
  // A history of attempts that is damaged or cannot be used: told beside
  // the figures, which use what could be read.
  std::string history_problem;
};

// The answer key of the course with id `id`; false, with `problem` saying
// why, when there is none to count against.
using course_key_lookup = std::function<bool(
    const std::string& id, answer_key_table& key, std::string& problem)>;

// The student in `data_folder`/`folder`. Only reads, never waits on a
// device or a pipe, and takes no lock: safe while the student works. A score
// file or answer key that cannot be used gives a row with its problem.
// The answers are counted against the key `keys` gives for the row's
// course, the course's own: never against a file in the student's folder,
// which the student can replace.
student_progress read_student_progress(const std::filesystem::path& data_folder,
                                       const std::string& folder,
                                       const course_key_lookup& keys);

// Every student folder under `data_folder` that the launcher's list shows,
// sorted by folder name, one row for each course the student has begun (of
// `only_course` alone, where given). False, with `problem` saying why, when
// the data folder cannot be listed.
bool read_class_progress(const std::filesystem::path& data_folder,
                         const course_key_lookup& keys,
                         std::vector<student_progress>& students,
                         std::string& problem,
                         const std::optional<std::string>& only_course = {});
