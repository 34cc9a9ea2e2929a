// The course checker: the rules of the course run over a folder of built
// files, wherever they came from.
#pragma once

#include <string>

#include "problems.h"

problem_list check_course(const std::string& folder);
