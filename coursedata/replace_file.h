// Putting a new version of a small file of the student's in place in one
// step: the score file, the history of attempts, the drills' record and the
// student's settings are all written this way, so that a crash at any moment
// leaves either the old file or the new one, whole.
#pragma once

#include <string>
#include <string_view>

enum class replace_outcome {
  done,
  cannot_create,  // no temporary could be made beside the file
  io_error,       // writing, syncing or renaming failed; the old file stays
};

// Writes `bytes` to a temporary beside the file `name` of the open folder
// `folder` (AT_FDCWD for the current folder): the file's name, a dot and six
// letters. The temporary is synced and renamed over the file, and the
// folder synced. The new file has mode 0666 less the umask. Temporaries that
// killed writers left behind are removed afterwards. `error` is errno of
// the failing call.
replace_outcome replace_file_at(int folder, const std::string& name,
                                std::string_view bytes, int& error);

// The same for a file named by its path.
replace_outcome replace_file(const std::string& path, std::string_view bytes,
                             int& error);
