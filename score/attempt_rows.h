// The earlier attempts as rows of text: the same columns on the score
// report's page of earlier attempts and in zel-math --history. Plain ASCII,
// at most 76 characters a row.
#pragma once

#include <optional>
#include <string>

#include "attempt_history.h"

// The column headings, then one row per attempt (numbered from 1): the date
// it ended, the time used of the time allowed, the correct answers in all
// and in each topic group, and what the attempt was.
std::string attempt_heading();
std::string attempt_row(int number, const kept_attempt& attempt);

// "MM:SS" for a number of seconds (minutes may take three digits).
std::string minutes_seconds(int seconds);

// The date and time of calendar seconds in local time: "YYYY-MM-DD HH:MM".
std::string local_date(int64_t seconds);

// The correct answers of topic group 1 to 3, when the attempt knows them.
std::optional<int> group_correct(const kept_attempt& attempt, int group);
