// The students' folders under the data folder, and what their score files
// say. Only reads: listing the students takes no lock and changes nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "attempt_history.h"
#include "score_text.h"

// The data folder: `home` when given, else $XDG_DATA_HOME/zel-math, else
// ~/.local/share/zel-math. Empty, with `error` set, when there is no home
// folder to put it in.
std::filesystem::path data_folder(const std::optional<std::string>& home,
                                  std::string& error);

// Empty when `name` may name a student's folder; else why not.
std::string student_name_problem(const std::string& name);

struct student_entry {
  std::string student;  // the folder's name, as --student takes it
  std::filesystem::path folder;
};

// Every student folder in the data folder, by name. A folder whose name
// --student would refuse is no student's.
std::vector<student_entry> find_students(const std::filesystem::path& data);

// The score file in `folder`, taken apart as the programs take it; nothing,
// with the reason in `problem`, when it cannot be read or has no name line.
// Never waits on a pipe or a device standing in the score file's place.
std::optional<score_fields> read_score_record(
    const std::filesystem::path& folder, std::string& problem);

// The history of attempts in `folder`, read through the folder itself (a
// link in the folder's place is not followed). False with `problem` set when
// there is none that can be used; true with `problem` set when it is damaged
// and the rest was read.
bool read_student_history(const std::filesystem::path& folder,
                          attempt_history& history, std::string& problem);

// The student's name as the score file holds it, without its line end.
std::string shown_name(const score_fields& fields);

// The course status as the main menu shows it; "status N" for a code the
// menu has no text for.
std::string status_description(int course_status);
