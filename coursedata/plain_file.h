// Reading a small file of a student's folder without trusting what stands
// there: a pipe or a device is not waited on, a huge file is not taken in.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

// `refuse`: a link is not the student's own file; `refuse_in_course`: a
// link in a course folder may lead out of the course.
enum class plain_file_links { follow, refuse, refuse_in_course };

// Far more than a score file or an answer key ever holds; a larger file is
// not one of them.
constexpr off_t plain_file_limit = 64 * 1024;

// The bytes of the plain file at `path`, or false with the problem in
// `problem`. `what` names the file in the problem's text. With
// either refusing rule a link at `path` itself is a problem.
// A file of more than `limit` bytes is a problem.
bool read_plain_file(const std::filesystem::path& path,
                     plain_file_links link_rule, std::string_view what,
                     std::string& bytes, std::string& problem,
                     off_t limit = plain_file_limit);

// The same for the file `name` in the open folder `folder` (AT_FDCWD for the
// current folder); `opened`, when given, receives what the file read is
// (its owner, its time).
bool read_plain_file_at(int folder, const std::string& name,
                        plain_file_links link_rule, std::string_view what,
                        std::string& bytes, std::string& problem,
                        off_t limit = plain_file_limit,
                        struct stat* opened = nullptr);
