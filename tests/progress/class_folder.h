// A data folder of students as the launcher keeps it: one folder each with
// the student's own score file and a link to the course's answer key.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace class_fixture {

using codes = std::array<int, 60>;

// The key of question q is q % 5 + 1. Topics: questions 1-16 topic 1, 17-26
// topic 2, 27-34 topic 3, 35-44 topic 4, 45-52 topic 5, 53-60 topic 6.
int key_of(int q);
int topic_of(int q);
std::string answer_key_text();

// Even questions show their choices as F, G, H, J, K, odd ones as A to E.
int letter_set_of(int q);
// A practice bank (1 to 4) of header-only records: what the report reads of
// a bank, the letters of each question's choices.
std::string bank_text(int bank);

// The time every sample score file was last written: 2026-03-02 09:30 UTC.
// The fixture sets the time zone to UTC, for the report's dates.
constexpr long score_file_time = 1772443800;

// A score file as the programs write it.
std::string score_text(const std::string& name, int time_left, int status,
                       const codes& answers);

// The course folder with the answer key and the banks, and `data` beside
// it.
class class_folder {
 public:
  class_folder();
  const std::filesystem::path& data() const { return data_; }
  const std::filesystem::path& course() const { return course_; }
  // A student folder with a link to the course's answer key and, unless
  // empty, the score file's bytes.
  std::filesystem::path add_student(const std::string& folder,
                                    const std::string& score_bytes);
  // The students below in every course status, one with a name holding a
  // comma and quotes, one with a damaged score file, one without any.
  void add_sample_class();

 private:
  temp_dir root_;
  std::filesystem::path course_;
  std::filesystem::path data_;
};

}  // namespace class_fixture
