// Reading a small file of a student's folder without trusting what stands
// there: a pipe or a device is not waited on, a huge file is not taken in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

enum class plain_file_links { follow, refuse };

// The bytes of the plain file at `path`, or false with the problem in
// `problem`. `what` names the file in the problem's text. With
// `plain_file_links::refuse` a link at `path` itself is a problem.
bool read_plain_file(const std::filesystem::path& path,
                     plain_file_links link_rule, std::string_view what,
                     std::string& bytes, std::string& problem);
