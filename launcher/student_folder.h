// A student's own folder: the student's score file, and a link to every
// other file of the course, so that the course can be updated for everyone
// and changed by no one.
#pragma once

#include <filesystem>
#include <string>

// Makes the data folder and the student's folder in it where they are
// missing (mode 0700). Empty when the folder is there and the user's own;
// else what is wrong.
std::string make_student_folder(const std::filesystem::path& data,
                                const std::filesystem::path& folder);

// Links every course file but the score file into the folder, replacing
// links that are missing or point elsewhere, and gives the student the
// course's fresh score file where the folder has none. A score file that is
// there is never touched. Empty on success; else what failed.
std::string furnish_student_folder(const std::filesystem::path& folder,
                                   const std::filesystem::path& course);
