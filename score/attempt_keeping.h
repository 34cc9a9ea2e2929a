// Keeping the attempt that the score file of the current folder holds, before
// the file is replaced by a fresh one: a new name (option E) or a new
// attempt of the same student. The order of the steps is what keeps every
// attempt exactly once, whenever the keeper is killed:
//
//   1. keep_current_attempt: the attempt goes into the history, unless the
//      history's last record already is this score file's attempt (a keeper
//      killed after step 1 and before step 2 left it there);
//   2. the fresh score file is written in place of the old one;
//   3. record_attempt_start: the start of the new attempt, its time and time
//      allowed. Killed before this, the new attempt's start is unknown.
#pragma once

#include <string>

// Empty when the attempt is in the history (or the score file holds no
// answer, or cannot be read, so there is nothing to keep); else why it
// could not be kept, and the score file must not be replaced.
std::string keep_current_attempt();

// Records that a fresh score file of `allowed` seconds was just put in place.
// Empty, or what failed; a failure loses no attempt.
std::string record_attempt_start(int allowed);

// The three steps: the fresh score file of `name` (with its line end) with
// the student's time allowed, status 0, the reserved 99 and no answers, in
// the score fields and on disk. Empty when it is in place; else why the
// attempt could not be kept, and the old score file is as it was. A score
// file that cannot be written ends the program as write_scores does.
std::string start_fresh_attempt(const std::string& name);
