#pragma once
// Running part of a test as an ordinary user, for whom permission bits deny
// what they deny: root reads and writes any file whatever its bits. A test
// run by root becomes the account nobody in a child process; one run by
// anyone else stays who it is. What the child runs must be where that user
// can reach it, which the build folder (inside a private clone) may not be.

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace cubegen::testing {

/// The account an ordinary-user part runs as when the test runs as root.
inline constexpr uid_t kNobody = 65534;

/// Whether the test runs as root, so that an ordinary-user part changes user.
inline bool RunsAsRoot() { return ::geteuid() == 0; }

/// The user and group an ordinary-user part runs as.
inline uid_t OrdinaryUid() { return RunsAsRoot() ? kNobody : ::geteuid(); }
inline gid_t OrdinaryGid() { return RunsAsRoot() ? kNobody : ::getegid(); }

/// In a child process: becomes the ordinary user (as root: nobody, with no
/// supplementary groups). False when the system refused.
inline bool BecomeOrdinaryUser() {
  if (!RunsAsRoot()) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

/// Why the ordinary user cannot reach `path` (every folder above it
/// searched, the path itself read), or "" when they can. Asked in a child
/// that has become that user, so the system answers, not a guess from bits.
inline std::string UnreachableReason(const std::string& path) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe to ask a child through";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    int error = BecomeOrdinaryUser() ? 0 : errno;
    if (error == 0 && ::access(path.c_str(), R_OK) != 0) error = errno;
    (void)!::write(fds[1], &error, sizeof error);
    ::_exit(0);
  }
  ::close(fds[1]);
  int error = -1;
  const bool answered = ::read(fds[0], &error, sizeof error) == sizeof error;
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  if (answered && error == 0) return {};
  return "user " + std::to_string(OrdinaryUid()) + " cannot reach " + path + ": " +
         (answered ? std::strerror(error) : "the child gave no answer") +
         " (the test's folder lies in a folder private to this user; set TMPDIR to one "
         "that anyone may enter)";
}

/// A copy of the program at `program`, in `folder` (made 0755, like the
/// test folder `top` that holds it), for the ordinary user to run; "" when
/// that user still cannot reach it, with `why` saying why.
inline std::string ReachableCopy(const std::string& program, const std::string& top,
                                 const std::string& folder, std::string& why) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  const auto open = fs::perms(0755);
  fs::permissions(top, open);
  fs::permissions(folder, open);
  const std::string copy = (fs::path(folder) / fs::path(program).filename()).string();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, open);
  why = UnreachableReason(copy);
  return why.empty() ? copy : std::string();
}

}  // namespace cubegen::testing
