// Contents of the two small course files that are made from the banks and
// the installation rather than from a source of their own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bank_rules.h"
#include "scores.h"

constexpr const char* answer_key_file = "am_zel.dat";
constexpr const char* answer_key_heading = "ZEL MATH ANSWER KEY";
constexpr int answer_key_heading_max = 22;  // before the line end
constexpr int answer_key_values = 120;

// The 60 answer digits of the practice test and its 60 topic digits, as the
// score report reads them; '0' for a question the banks do not hold.
std::string answer_key_digits(
    const std::array<std::vector<question_record>, practice_bank_count>& banks);

constexpr const char* fresh_student_name = "NEW STUDENT";

// The list of the built course's files, so that a folder holding files of
// two courses, or a file changed by hand, is told: one line per file, its
// name, its size and the FNV-1a hash of its bytes in hexadecimal, after the
// heading line.
constexpr const char* course_manifest_file = "zel_sum.dat";
constexpr const char* course_manifest_heading = "ZEL MATH COURSE FILES";

struct manifest_entry {
  std::string name;
  uintmax_t size = 0;
  uint32_t hash = 0;
};

uint32_t file_hash(std::string_view bytes);
std::string course_manifest_text(const std::vector<manifest_entry>& files);
// False, with the line (1-based) and the reason, for a damaged list.
bool parse_course_manifest(std::string_view text,
                           std::vector<manifest_entry>& files, int& line,
                           std::string& reason);

// A fresh score file as the name entry writes it: the name, the full test
// time twice, status 0, the reserved 99 and sixty empty answer codes.
std::string fresh_score_file(std::string_view name);
