/*
 * Puts a whole class through the test at once and measures how the program bears it: temporary
 * system accounts, a private sshd, one ssh terminal session per student, and a teacher's page
 * written and read meanwhile. run_class_load drives it all: it checks what the machine offers,
 * makes the accounts and the class folder, starts the writer and reader threads, then one thread
 * per student running take_test. Once these are joined, check_score_file compares each saved score
 * file with what was typed, and the last page is searched for every student. The writer and reader
 * share the result under one mutex, while each session fills a slot of its own.
 */
#include "class_load.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "course_layout.h"
#include "course_questions.h"
#include "dos_text.h"
#include "score_text.h"
#include "terminal_session.h"

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

double seconds_between(clock_type::time_point a, clock_type::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// A file that cannot be opened gives an empty string, not an error; the page reader relies on this
// until the page first exists.
std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A program run to its end, its output into `out` (or nowhere); the exit
// status, -1 when it could not run, was killed, or had not ended after a
// minute (it is then killed: a run that hangs is a fault, not a wait).
// The arguments are made ready before the fork: the test's other threads
// go on allocating, and a child of a threaded process that allocates before
// its exec can wait for ever on a lock one of them held.
int run_command(const std::vector<std::string>& argv,
                const fs::path& out = "/dev/null") {
  // The pointers lead into argv's own strings, so argv must stay unchanged until the fork. The
  // cast is there because execvp takes char* const[]; it also needs the null at the end.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // From here to the exec the child makes plain system calls and allocates nothing.
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int n = ::open("/dev/null", O_RDWR);
    // 126 (a file could not be opened) and 127 (the exec failed) come back to the caller as
    // ordinary exit statuses, not as -1.
    if (o < 0 || n < 0) ::_exit(126);
    ::dup2(n, STDIN_FILENO);
    ::dup2(o, STDOUT_FILENO);
    ::dup2(n, STDERR_FILENO);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (pid < 0) return -1;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int status = 0;
  pid_t ended = 0;
  // With WNOHANG waitpid gives 0 while the child still runs, so the loop also ends on an error
  // (-1), which the check of `ended` below turns into a failure.
  while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(milliseconds(5));
  }
  if (ended == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
  }
  if (ended != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The account tools take a lock on the account files; another tool at work
// makes them give up (status 10), so they are asked again.
int run_account_tool(const std::vector<std::string>& argv) {
  int status = -1;
  // At most 20 tries a quarter of a second apart, so a lock held for about five seconds is
  // outwaited. After that the last status, 10, goes back and the caller treats it as a failure.
  for (int attempt = 0; attempt < 20; ++attempt) {
    status = run_command(argv);
    if (status != 10) break;
    std::this_thread::sleep_for(milliseconds(250));
  }
  return status;
}

// `command -v` is built into the shell, so it has to go through sh. The name is pasted into the
// command unquoted and must be one plain word.
bool have_program(const std::string& name) {
  return run_command({"sh", "-c", "command -v " + name}) == 0;
}

// The accounts of one run: a teachers' group, a teacher in it and the
// students, all named after one random stem, removed at the end.
class class_accounts {
 public:
  // The group comes first because the teacher's useradd names it. A tool that fails leaves its
  // message in problem_ and ends the constructor early; the object still counts as built, so the
  // destructor removes the accounts made until then.
  explicit class_accounts(int students) {
    unsigned char noise[3];
    if (::getrandom(noise, sizeof noise, 0) != sizeof noise) return;
    char stem[16];
    // Bytes 0a, 1b, 2c give the stem zll0a1b2c, hence the group zll0a1b2ct, the teacher
    // zll0a1b2cteacher and the eighth student zll0a1b2cs07.
    std::snprintf(stem, sizeof stem, "zll%02x%02x%02x", noise[0], noise[1],
                  noise[2]);
    stem_ = stem;
    group_ = stem_ + "t";
    if (run_account_tool({"groupadd", group_}) != 0) {
      problem_ = "groupadd " + group_ + " failed";
      return;
    }
    teacher_ = stem_ + "teacher";
    if (!add_user(teacher_, {"-G", group_})) return;
    for (int k = 0; k < students; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "%ss%02d", stem_.c_str(), k);
      if (!add_user(name, {})) return;
      students_.emplace_back(name);
    }
  }
  ~class_accounts() {
    // Goes by made_, which holds just the users whose useradd succeeded, the last one first; the
    // group goes after its member.
    for (auto user = made_.rbegin(); user != made_.rend(); ++user) {
      run_account_tool({"userdel", *user});
    }
    if (!group_.empty()) run_account_tool({"groupdel", group_});
  }
  class_accounts(const class_accounts&) = delete;
  class_accounts& operator=(const class_accounts&) = delete;

  const std::string& problem() const { return problem_; }
  const std::string& group() const { return group_; }
  const std::string& teacher() const { return teacher_; }
  const std::vector<std::string>& students() const { return students_; }

 private:
  bool add_user(const std::string& name, std::vector<std::string> extra) {
    // No home folder to make or remove; "*" is no password, yet not a
    // locked account, so that sshd lets the key in.
    std::vector<std::string> argv = {"useradd", "-M", "-d", "/nonexistent",
                                     "-s", "/bin/sh", "-p", "*"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(name);
    if (run_account_tool(argv) != 0) {
      problem_ = "useradd " + name + " failed";
      return false;
    }
    // Noted here rather than by the callers, so that the teacher, who is not in students_, is
    // removed as well.
    made_.push_back(name);
    return true;
  }

  std::string stem_, group_, teacher_, problem_;
  std::vector<std::string> students_, made_;
};

// Binding to port 0 lets the kernel choose a port, which getsockname then reads back. The port is
// free just at that moment: another process may take it before sshd does, which is one reason
// private_sshd tries more than once. Returns 0 on failure.
int free_port() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(s);
  return port;
}

// A completed connect shows that something is listening; the connection is closed again without a
// byte sent.
bool port_answers(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool answers =
      ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(s);
  return answers;
}

// sshd on a loopback port with a configuration, a host key and an
// authorized key of its own; stopped when it goes.
class private_sshd {
 public:
  // Makes the keys, then tries up to three ports until sshd answers on one. On failure problem()
  // is not empty and login() must not be used.
  private_sshd(const fs::path& folder, const std::vector<std::string>& users) {
    fs::create_directories(folder / "keys");
    host_key_ = folder / "host_key";
    client_key_ = folder / "client_key";
    if (run_command({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f",
                     host_key_.string()}) != 0 ||
        run_command({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f",
                     client_key_.string()}) != 0) {
      problem_ = "ssh-keygen failed";
      return;
    }
    const std::string key = file_text(client_key_.string() + ".pub");
    // Every student gets the same public key, in a file named after the account:
    // AuthorizedKeysFile ends in %u, which sshd replaces with the login name. One client key thus
    // opens all the accounts.
    for (const std::string& user : users) {
      std::ofstream(folder / "keys" / user) << key;
    }
    // The folder sshd keeps its unprivileged children in.
    fs::create_directories("/run/sshd");
    // pid_ stays -1 until the port has answered, so it both ends this loop on success and marks
    // failure after it.
    for (int attempt = 0; attempt < 3 && pid_ < 0; ++attempt) {
      port_ = free_port();
      const fs::path config = folder / "sshd_config";
      // The whole class logs in at the same moment, and sshd's default MaxStartups would drop some
      // of the connections still logging in; hence the 200. The temporary stream is closed at the
      // end of the statement, so the file is complete before sshd reads it.
      std::ofstream(config)
          << "Port " << port_ << "\nListenAddress 127.0.0.1\n"
          << "HostKey " << host_key_.string() << "\n"
          << "PidFile " << (folder / "sshd.pid").string() << "\n"
          << "AuthorizedKeysFile " << (folder / "keys").string() << "/%u\n"
          << "StrictModes no\nUsePAM no\nPasswordAuthentication no\n"
          << "KbdInteractiveAuthentication no\nPubkeyAuthentication yes\n"
          << "PermitRootLogin no\nMaxStartups 200\nMaxSessions 200\n"
          << "UseDNS no\nPrintMotd no\nPrintLastLog no\nX11Forwarding no\n"
          << "LogLevel ERROR\n";
      const fs::path log_file = folder / "sshd.log";
      // -D keeps sshd in the foreground, so this pid is the listening server itself and can be
      // waited for and stopped. sshd insists on being started by its absolute path. -e sends its
      // messages to standard error, here the log, which is appended to and so keeps those of
      // earlier tries.
      const pid_t pid = ::fork();
      if (pid == 0) {
        const int log = ::open(log_file.c_str(),
                               O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(log, STDERR_FILENO);
        ::execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-e", "-f", config.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
      }
      // Up to 100 looks 50 ms apart, about five seconds for each port. A child that has already
      // ended, for instance because the port was taken, cuts the wait short.
      for (int wait = 0; wait < 100; ++wait) {
        if (port_answers(port_)) {
          pid_ = pid;
          break;
        }
        if (::waitpid(pid, nullptr, WNOHANG) == pid) break;
        std::this_thread::sleep_for(milliseconds(50));
      }
      if (pid_ < 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
      }
    }
    if (pid_ < 0) problem_ = "sshd did not start: " + file_text(folder / "sshd.log");
  }
  // Waits for the server after the signal, so that it is gone when the accounts are removed.
  ~private_sshd() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  private_sshd(const private_sshd&) = delete;
  private_sshd& operator=(const private_sshd&) = delete;

  const std::string& problem() const { return problem_; }
  // The command line of a login as `user` running `command` in a terminal.
  std::vector<std::string> login(const std::string& user,
                                 const std::string& command) const {
    // -F /dev/null and the two known-hosts options keep the settings and host keys of whoever runs
    // the test out of it. BatchMode makes ssh fail rather than stop at a prompt, LogLevel keeps
    // its notices off the student's screen, and -tt asks for a terminal at the far end in any
    // case. Argument 0 is included, as terminal_session expects.
    return {"ssh", "-F", "/dev/null", "-tt", "-p", std::to_string(port_),
            "-i", client_key_.string(), "-o", "BatchMode=yes", "-o",
            "IdentitiesOnly=yes", "-o", "StrictHostKeyChecking=no", "-o",
            "UserKnownHostsFile=/dev/null", "-o", "GlobalKnownHostsFile=/dev/null",
            "-o", "LogLevel=ERROR", user + "@127.0.0.1", command};
  }

 private:
  fs::path host_key_, client_key_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::string problem_;
};

// Gives 1 to 5, so 0 stays free to mean unanswered. Student 0 picks 2 on question 1, student 3
// picks 5 and student 4 picks 1 (5 % 5 + 1). Neighbouring students differ on every question, so
// answers saved in the wrong folder would show. take_test and check_score_file must both use it.
int choice_of(int student, int question) {
  return (student + question) % 5 + 1;
}

// An empty fault means the session went through. The three times are set along the way and mean
// something just in that case: test_key and first_question bracket the start of the test's clock,
// and left is its end.
struct student_run {
  std::string fault;
  std::vector<double> answer_seconds;
  clock_type::time_point test_key, first_question, left;
};

// The login has the longer limit because all students connect together and each connection has its
// key exchange to do before the title can appear.
constexpr milliseconds login_wait{60000}, screen_wait{20000};

// One student's session: the title, the menu, the test, answers to
// questions 1 to `questions`, ESC back to the menu and ESC out.
student_run take_test(const private_sshd& sshd, const std::string& user,
                      int student, const std::string& command,
                      const class_load_options& options,
                      const course_questions& course) {
  student_run run;
  session_options terminal;
  terminal.cols = 80;
  terminal.rows = 25;
  terminal_session t("/usr/bin/ssh", sshd.login(user, command), terminal);
  // Takes the screen into the message while the session is still alive; t is destroyed when
  // take_test returns.
  auto fail = [&](const std::string& what) {
    run.fault = user + ": " + what + "\n" + t.dump();
    return run;
  };
  // The text may arrive before the rest of the screen, so each key waits until output has also
  // been still for a moment.
  if (!t.wait_for_text(" <SPACE BAR> START", login_wait) ||
      !t.wait_settled(milliseconds(100), screen_wait)) {
    return fail("no title screen");
  }
  t.send_key(key::space);
  if (!t.wait_for_text("<ESC> EXIT :  <F1> HELP", screen_wait) ||
      !t.wait_settled(milliseconds(100), screen_wait)) {
    return fail("no menu");
  }
  run.test_key = clock_type::now();
  t.send_text("a");
  // No text is awaited for the help page; the screen falling still after the key is taken as its
  // arrival.
  if (!t.wait_settled(milliseconds(200), screen_wait)) return fail("no help");
  t.send_key(key::space);
  if (!t.wait_for_text("QUESTION:  01", screen_wait)) return fail("no question 1");
  run.first_question = clock_type::now();
  for (int q = 1; q <= options.questions; ++q) {
    // The pause for thought comes before the clock is read, so it does not count in the answer's
    // time.
    std::this_thread::sleep_for(options.think);
    const int choice = choice_of(student, q);
    // The key typed for a choice depends on the question's letter set, so the number is turned
    // into a letter for each question and sent in lower case.
    const std::string letter =
        choice_letter(course.letter_set[q - 1], choice);
    // Read before the key goes out, so the figure covers the whole way: through ssh to the
    // program, its work, and the next question back on the screen.
    const auto sent = clock_type::now();
    t.send_text(std::string(1, static_cast<char>(std::tolower(letter[0]))));
    char next[32];
    std::snprintf(next, sizeof next, "QUESTION:  %02d", q + 1);
    // After the last question the end of the test is shown instead: only
    // the time to a next question counts.
    if (q == 60) {
      if (!t.wait_settled(milliseconds(300), screen_wait)) {
        return fail("question 60 not answered");
      }
      continue;
    }
    if (!t.wait_for_text(next, screen_wait)) {
      return fail("question " + std::to_string(q) + " not answered");
    }
    run.answer_seconds.push_back(seconds_between(sent, clock_type::now()));
  }
  // Read before ESC is sent. The test's clock may run a little longer, until the program handles
  // the key; the tolerance in check_score_file takes that up.
  run.left = clock_type::now();
  t.send_key(key::escape);
  if (!t.wait_for_text(options.questions < 60 ? "Test Mode in progress"
                                              : "Test Mode completed",
                       screen_wait) ||
      !t.wait_settled(milliseconds(200), screen_wait)) {
    return fail("no menu after the test");
  }
  t.send_key(key::escape);
  // ssh ends with the exit status of the remote command, so 0 here speaks for the program as well
  // as for the connection.
  if (!t.wait_exit(screen_wait).exited_with(0)) return fail("no orderly end");
  return run;
}

// What the student's score file holds after the run, against what was
// typed and how long the test was open.
std::string check_score_file(const fs::path& folder, int student,
                             const class_load_options& options,
                             const student_run& run, double& clock_error) {
  // Returns an empty string when all is well. clock_error is raised to this student's error if
  // that is larger, so one variable passed for every student ends with the worst.
  score_fields fields;
  const score_reach reach = take_scores(
      dos_text(file_text(folder / student_courses_folder / bundled_course_id /
                         score_file_name)),
      fields);
  if (reach.codes != 60) return "the score file holds no 60 answer codes";
  // All 60 are checked, not just those typed: with 10 questions answered, 11 to 60 must still read
  // 0.
  for (int q = 1; q <= 60; ++q) {
    const int expected = q <= options.questions ? choice_of(student, q) : 0;
    if (fields.answers[q - 1] != expected) {
      return "question " + std::to_string(q) + " kept " +
             std::to_string(fields.answers[q - 1]) + ", typed " +
             std::to_string(expected);
    }
  }
  // The clock runs from the test's start (at most from the key that started
  // it, at least from the first question) to the ESC that saved it.
  const double charged = 3600 - fields.time_left;
  // The exact start of the clock is not known from outside, so any charge between the two bounds
  // has error 0. With bounds of 117 and 119 s and 3480 s left, 120 s were charged: an error of 1
  // s, which passes, while 122 s charged would not.
  const double longest = seconds_between(run.test_key, run.left);
  const double shortest = seconds_between(run.first_question, run.left);
  const double error = charged > longest    ? charged - longest
                       : charged < shortest ? shortest - charged
                                            : 0;
  // Recorded before the limit is applied, so the reported worst includes an error that fails the
  // student.
  clock_error = std::max(clock_error, error);
  if (error > 2) {
    return "the test charged " + std::to_string(charged) +
           " s for a test open " + std::to_string(shortest) + " to " +
           std::to_string(longest) + " s";
  }
  return {};
}

}  // namespace

// The value of the nearest rank, not an interpolation; an empty list gives 0. The list is taken by
// value, so sorting leaves the caller's order alone.
double quantile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Adding 0.5 before the cut rounds to the nearest index. Of 5 values, a share of 0.95 gives 0.95
  // * 4 + 0.5 = 4.3, index 4, the largest; of 4 values, 0.5 gives 2.0, the third.
  const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// `skipped` tells why the machine cannot hold the run, `faults` what went wrong in it. The early
// returns leave the cleaning up to the destructors.
class_load_result run_class_load(const class_load_options& options) {
  class_load_result result;
  if (::geteuid() != 0) {
    result.skipped = "accounts for the students can be made by root only";
    return result;
  }
  for (const char* program : {"ssh", "ssh-keygen", "useradd", "userdel",
                              "groupadd", "groupdel", "setpriv"}) {
    if (!have_program(program)) {
      result.skipped = std::string("no ") + program;
      return result;
    }
  }
  if (::access("/usr/sbin/sshd", X_OK) != 0) {
    result.skipped = "no /usr/sbin/sshd (Debian package openssh-server)";
    return result;
  }
  const fs::path zel_math = options.prefix / "bin" / "zel-math";
  course_questions course;
  std::string problem;
  if (!read_course_questions(options.prefix / "share/zel-math/courses" /
                                 bundled_course_id,
                             course, problem)) {
    result.faults.push_back("the installed course: " + problem);
    return result;
  }

  // Declared before the sshd object and so destroyed after it: the server stops before the
  // accounts it logs in are deleted.
  class_accounts accounts(options.students);
  if (!accounts.problem().empty()) {
    result.skipped = accounts.problem();
    return result;
  }
  fs::create_directories(options.work);
  const fs::path data = options.work / "class";
  const fs::path pages = options.work / "teacher";
  const fs::path page = pages / "class.html";
  if (run_command({zel_math.string(), "--init-class", data.string(),
                   "--teachers", accounts.group()}) != 0) {
    result.faults.push_back("zel-math --init-class failed");
    return result;
  }
  fs::create_directories(pages);
  // getpwnam returns storage that a later lookup may overwrite, so the ids are used at once and
  // kept as text in as_teacher. The teacher must own the folder because the page is written under
  // that account, not as root.
  const passwd* teacher = ::getpwnam(accounts.teacher().c_str());
  if (teacher == nullptr ||
      ::chown(pages.c_str(), teacher->pw_uid, teacher->pw_gid) != 0) {
    result.faults.push_back("no folder for the teacher's page");
    return result;
  }
  // The start of a command line that drops root for the teacher's ids. --init-groups brings in the
  // teachers' group, which was given to the account as a supplementary one and which --reuid and
  // --regid alone would not set.
  const std::vector<std::string> as_teacher = {
      "setpriv", "--reuid=" + std::to_string(teacher->pw_uid),
      "--regid=" + std::to_string(teacher->pw_gid), "--init-groups",
      zel_math.string(), "--home", data.string()};

  private_sshd sshd(options.work / "sshd", accounts.students());
  if (!sshd.problem().empty()) {
    result.faults.push_back(sshd.problem());
    return result;
  }

  const auto began = clock_type::now();
  std::atomic<bool> done{false};
  // Guards `result` while the writer and reader both change it; this thread leaves it alone until
  // they are joined.
  std::mutex figures;
  // The teacher writes the page every few seconds; someone reads it as
  // often as it can.
  std::thread writer([&] {
    std::vector<std::string> argv = as_teacher;
    argv.insert(argv.end(), {"--html", page.string()});
    while (!done) {
      const auto start = clock_type::now();
      const int status = run_command(argv);
      const double took = seconds_between(start, clock_type::now());
      {
        std::lock_guard<std::mutex> hold(figures);
        result.page_seconds.push_back(took);
        if (status != 0) result.faults.push_back("the page was not written");
      }
      // Counted from the start of the run, not its end, so pages begin page_every apart. A run
      // that took longer is followed by the next at once.
      std::this_thread::sleep_until(start + options.page_every);
    }
  });
  std::thread reader([&] {
    while (!done) {
      const std::string text = file_text(page);
      std::this_thread::sleep_for(milliseconds(2));
      // The page is missing until the writer's first run is through, so an empty read is counted
      // neither as a read nor as torn.
      if (text.empty()) continue;
      std::lock_guard<std::mutex> hold(figures);
      ++result.page_reads;
      // A page caught half written would lack its closing tag, so the first and last words show
      // whether the reader got a whole one.
      if (!text.starts_with("<!DOCTYPE html>") || !text.ends_with("</html>\n")) {
        ++result.torn_page_reads;
      }
    }
  });

  const std::string command =
      "LANG=C.UTF-8 exec " + zel_math.string() + " --home " + data.string();
  // Sized before the threads start and never resized, so each session can write its own element
  // without a lock.
  std::vector<student_run> runs(accounts.students().size());
  std::vector<std::thread> sessions;
  for (size_t k = 0; k < runs.size(); ++k) {
    // k is copied because the loop goes on changing it; the rest is taken by reference and
    // outlives the joins below.
    sessions.emplace_back([&, k] {
      // An exception leaving a thread's function would end the whole process. terminal_session
      // throws when it cannot start the program, and here that becomes one student's fault.
      try {
        runs[k] = take_test(sshd, accounts.students()[k], static_cast<int>(k),
                            command, options, course);
      } catch (const std::exception& e) {
        runs[k].fault = accounts.students()[k] + ": " + e.what();
      }
    });
  }
  for (std::thread& session : sessions) session.join();
  // One more page once everyone is out, then the writer stops.
  std::this_thread::sleep_for(options.page_every + milliseconds(500));
  done = true;
  writer.join();
  reader.join();
  result.run_seconds = seconds_between(began, clock_type::now());
  result.page_bytes = static_cast<long>(file_text(page).size());

  // A student whose session failed gives no answer times and no score file check, but is still
  // expected on the last page below.
  for (size_t k = 0; k < runs.size(); ++k) {
    if (!runs[k].fault.empty()) {
      result.faults.push_back(runs[k].fault);
      continue;
    }
    result.answer_seconds.insert(result.answer_seconds.end(),
                                 runs[k].answer_seconds.begin(),
                                 runs[k].answer_seconds.end());
    const std::string fault = check_score_file(
        data / accounts.students()[k], static_cast<int>(k), options, runs[k],
        result.largest_clock_error);
    if (!fault.empty()) {
      result.faults.push_back(accounts.students()[k] + ": " + fault);
    }
  }
  // The teacher's last page holds every student with every answer.
  const std::string last = file_text(page);
  for (const std::string& student : accounts.students()) {
    if (last.find("data-folder=\"" + student + "\"") == std::string::npos) {
      result.faults.push_back("the last page lacks " + student);
    }
  }
  // The < after the number makes the match exact: with 6 questions, a row showing 60 is not
  // counted.
  const std::string answered = "data-label=\"Answered\">" +
                               std::to_string(options.questions) + "<";
  size_t rows = 0;
  for (size_t at = last.find(answered); at != std::string::npos;
       at = last.find(answered, at + 1)) {
    ++rows;
  }
  // Compared with the number of accounts, so a single student whose count of answers on the page
  // is too low or too high shows up here.
  if (rows != accounts.students().size()) {
    result.faults.push_back("the last page shows " + std::to_string(rows) +
                            " students with " +
                            std::to_string(options.questions) + " answers");
  }
  if (result.torn_page_reads > 0) {
    result.faults.push_back(std::to_string(result.torn_page_reads) +
                            " reads of the page found it unfinished");
  }
  return result;
}
