// zel_course --new: a small complete course for an author to start from,
// every file commented, which builds, passes the checker and runs as it is.
#pragma once

#include <string>

// Writes the course sources into `folder`, which must be missing or empty.
// Empty on success; else what is in the way.
std::string write_new_course(const std::string& folder);
