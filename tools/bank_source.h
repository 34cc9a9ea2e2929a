// Question banks: the source form an author writes, and the fixed-column
// file the question programs load.
#pragma once

#include <string>
#include <vector>

#include "bank_rules.h"
#include "problems.h"
#include "source_file.h"

// Reads the questions of a bank source and derives every number of their
// headers: line counts, record length, question number, the letter set and
// the place of the correct letter. Problems of the source's form (unknown
// markers, bad keys) are reported here; the rules of the bank are checked by
// check_bank afterwards.
std::vector<question_record> parse_bank(const source_file& source,
                                        bank_identity bank,
                                        problem_list& problems);

// The lines of the built bank file, without line ends.
std::vector<std::string> bank_file_lines(
    bank_identity bank, const std::vector<question_record>& records);
