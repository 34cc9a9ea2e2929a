// course.txt: what the course calls itself. Lines "key: value" after
// comments and blank lines:
//   id: test2                 the folder name it is installed under
//   test: TEST #2             shown in the main menu's title
//   title: ...                the chooser's line for the course
//   topic 1: Pre-Algebra      ... to "topic 6:", the topic names
#pragma once

#include "course_texts.h"
#include "problems.h"
#include "source_file.h"

// The texts of the file, each checked by the rule the programs read it with;
// a missing or repeated key is reported at its line (0 for a missing one).
course_texts parse_course_source(const source_file& file,
                                 problem_list& problems);
