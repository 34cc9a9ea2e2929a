/*
 * Prepares a student's folder in two steps: make_student_folder creates it and checks its owner,
 * and furnish_student_folder, which expects it to exist, fills it with links to the course and a
 * private copy of the score file. Both report by text, empty for success, and stop at the first
 * failure. New links and the score file are prepared under temporary names and then put in place
 * in one step, so a half-made file does not appear under a real name.
 */
#include "student_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "scores.h"

namespace fs = std::filesystem;

namespace {

// The error number is passed in because a clean-up call may have changed errno by the time the
// text is made.
std::string failure(const std::string& what, const fs::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

// Each missing folder on the way is made private, as the XDG rules ask.
std::string make_folders(const fs::path& folder) {
  std::vector<fs::path> missing;
  // Collects from the innermost folder outwards, so the making below runs in reverse: with only /a
  // there, /a/b/c gives c, b and makes b first. A relative path ends at the empty parent, an
  // absolute one at the root, which is its own parent.
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    struct stat info {};
    if (::stat(p.c_str(), &info) == 0) break;
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
    // EEXIST is accepted because another process may have made the folder since the stat.
    if (::mkdir(p->c_str(), 0700) != 0 && errno != EEXIST) {
      return failure("cannot make the folder", *p, errno);
    }
  }
  return {};
}

bool write_all(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    // One write may take only part of the bytes, so the next goes on from where it stopped.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The link `name` in `folder` pointing at `target`, put in place in one
// step so that the folder never lacks the file.
std::string place_link(const fs::path& folder, const std::string& name,
                       const fs::path& target) {
  const fs::path link = folder / name;
  char held[4096];
  const ssize_t length = ::readlink(link.c_str(), held, sizeof held);
  // readlink adds no closing null, hence the length. It fails for a missing name or a plain file,
  // and both go on to be replaced.
  if (length >= 0 && fs::path(std::string(held, length)) == target) return {};
  struct stat info {};
  if (::lstat(link.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return link.string() + " is a folder where the course has a file";
  }
  // A leftover of this name from an interrupted run is removed first, as symlink would fail on it.
  const fs::path temporary = folder / ("." + name + ".link");
  ::unlink(temporary.c_str());
  if (::symlink(target.c_str(), temporary.c_str()) != 0) {
    return failure("cannot link", temporary, errno);
  }
  if (::rename(temporary.c_str(), link.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return failure("cannot link", link, error);
  }
  return {};
}

// The course's fresh score file as the student's own, written beside and
// linked in, so that a score file that appeared meanwhile is kept.
std::string give_score_file(const fs::path& folder, const fs::path& course) {
  const fs::path own = folder / score_file_name;
  struct stat info {};
  // lstat also counts a dangling link as a score file that is there.
  if (::lstat(own.c_str(), &info) == 0) return {};
  std::ifstream fresh(course / score_file_name, std::ios::binary);
  if (!fresh) {
    return (course / score_file_name).string() + " is missing";
  }
  const std::string bytes{std::istreambuf_iterator<char>(fresh), {}};
  std::string temporary = (folder / ".sm_zel.dat.XXXXXX").string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return failure("cannot write in", folder, errno);
  // The bytes are synced before the file gets its real name. The chain stops at the first failure,
  // with errno still telling of it.
  bool written =
      ::fchmod(fd, 0600) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  // Unlike rename, link does not replace an existing file: EEXIST means that another score file
  // came first, and that one stays.
  if (written && ::link(temporary.c_str(), own.c_str()) != 0 &&
      errno != EEXIST) {
    written = false;
    error = errno;
  }
  ::unlink(temporary.c_str());
  if (!written) return failure("cannot write", own, error);
  return {};
}

}  // namespace

std::string make_student_folder(const fs::path& data, const fs::path& folder) {
  if (std::string problem = make_folders(data); !problem.empty()) {
    return problem;
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return failure("cannot make the folder", folder, errno);
  }
  // In a folder others can write to, a name may have been taken by a link
  // or by someone else's folder.
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    return failure("cannot use", folder, errno);
  }
  if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder";
  if (info.st_uid != ::geteuid()) {
    return folder.string() + " belongs to another user";
  }
  return {};
}

std::string furnish_student_folder(const fs::path& folder,
                                   const fs::path& course) {
  std::error_code error;
  // The links hold these paths, so they must be absolute: a relative target would be looked up
  // from the student's folder.
  const fs::path source = fs::canonical(course, error);
  if (error)
    return "cannot use the course " + course.string() + ": " + error.message();
  for (const fs::directory_entry& entry :
       fs::directory_iterator(source, error)) {
    const std::string name = entry.path().filename().string();
    std::error_code type_error;
    if (name == score_file_name || name.starts_with(".") ||
        !entry.is_regular_file(type_error)) {
      continue;
    }
    if (std::string problem = place_link(folder, name, entry.path());
        !problem.empty()) {
      return problem;
    }
  }
  if (error)
    return "cannot read the course " + course.string() + ": " + error.message();
  // Comes last, so a failed link returns before any score file is made.
  return give_score_file(folder, source);
}
