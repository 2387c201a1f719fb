#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "ordinary_user.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/safe_file.h"
#include "platform/system_reason.h"
#include "test_util.h"

namespace cubegen {
namespace {

namespace fs = std::filesystem;
using testing::Names;
using testing::Outcome;
using namespace std::string_literals;

// Outcome() of `write` run in a child process, for faults that must not
// touch the test process itself (a file-size limit, another user).
std::string OutcomeInChild(const std::function<void()>& write) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const std::string outcome = Outcome(write);
    const bool sent =
        ::write(fds[1], outcome.data(), outcome.size()) == static_cast<ssize_t>(outcome.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(fds[1]);
  std::string outcome;
  char buffer[512];
  for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, got);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + outcome;
  return outcome;
}

// OutcomeInChild() of `write` run as an ordinary user.
std::string AsOrdinaryUser(const std::function<void()>& write) {
  return OutcomeInChild([&] {
    if (!testing::BecomeOrdinaryUser()) throw std::runtime_error("cannot become an ordinary user");
    write();
  });
}

class SafeFileTest : public testing::TempDirTest {
 protected:
  void TearDown() override {
    if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
    fs::permissions(dir_, fs::perms::owner_all);
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      if (entry.symlink_status().type() == fs::file_type::directory) {
        fs::permissions(entry, fs::perms::owner_all);
      }
    }
    TempDirTest::TearDown();
  }

  static void Put(const std::string& path, const std::string& bytes, mode_t mode) {
    testing::WriteBytes(path, bytes);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }
  static std::string Read(const std::string& path) { return testing::ReadBytes(path); }
  static mode_t Mode(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
  }

  std::string mounted_;
};

// Bytes that a text-mode or converting write would change.
const std::string kNewBytes = "line 1\r\nline\0 2\n\r\xFF\xFE end"s;

TEST_F(SafeFileTest, ReplacesAFileKeepingItsModeWhileReadersKeepTheOld) {
  const std::string path = Path("script.txt");
  Put(path, "old content, longer than the new one by far ............", 0604);
  // A reader that opened the file before the save goes on reading the old
  // bytes: the file was replaced, not rewritten in place.
  const int reader = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);

  WriteFileAtomically(path, kNewBytes);
  EXPECT_EQ(Read(path), kNewBytes);
  EXPECT_EQ(Mode(path), 0604u);
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"script.txt"});
  char old[3];
  EXPECT_EQ(::read(reader, old, 3), 3);
  EXPECT_EQ(std::string(old, 3), "old");
  ::close(reader);
}

TEST_F(SafeFileTest, NewFileGetsTheUmaskedDefaultMode) {
  const struct {
    mode_t umask;
    mode_t mode;
  } cases[] = {{022, 0644}, {027, 0640}, {0, 0666}, {0777, 0}};
  for (const auto& c : cases) {
    const std::string path = Path("new" + std::to_string(c.umask));
    const mode_t saved = ::umask(c.umask);
    WriteFileAtomically(path, kNewBytes);
    ::umask(saved);
    EXPECT_EQ(Mode(path), c.mode) << "umask " << c.umask;
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(Read(path), kNewBytes);
  }
  WriteFileAtomically(Path("empty"), "");
  EXPECT_TRUE(fs::is_regular_file(Path("empty")));
  EXPECT_EQ(fs::file_size(Path("empty")), 0u);
  EXPECT_EQ(Names(dir_).size(), std::size(cases) + 1);
}

TEST_F(SafeFileTest, KeepsOwnerAndGroupWhereTheSystemAllows) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  const std::string path = Path("owned");
  Put(path, "old", 0664);
  ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
  WriteFileAtomically(path, kNewBytes);
  struct stat status;
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 12345u);
  EXPECT_EQ(status.st_gid, 23456u);
  EXPECT_EQ(status.st_mode & 07777, 0664u);
}

// The kernel clears the set-id bits of a file that anyone but root writes
// to, so they must be applied after the bytes. As root, the replacement runs
// as an ordinary user who owns the file; otherwise as the user running this.
TEST_F(SafeFileTest, SetIdBitsSurviveAReplacementByAnOrdinaryUser) {
  if (const std::string why = testing::UnreachableReason(dir_); !why.empty()) GTEST_SKIP() << why;
  const uid_t user = testing::OrdinaryUid();
  const gid_t group = testing::OrdinaryGid();
  const std::string folder = Path("own");
  fs::create_directory(folder);
  ASSERT_EQ(::chmod(dir_.c_str(), 0711), 0);
  ASSERT_EQ(::chown(folder.c_str(), user, group), 0);
  for (const mode_t mode : {04755, 02755, 06750}) {
    const std::string path = folder + "/tool";
    Put(path, "old", 0644);
    ASSERT_EQ(::chown(path.c_str(), user, group), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    EXPECT_EQ(AsOrdinaryUser([&] { WriteFileAtomically(path, kNewBytes); }), "ok");
    EXPECT_EQ(Read(path), kNewBytes);
    EXPECT_EQ(Mode(path), mode) << std::oct << mode;
  }
}

TEST_F(SafeFileTest, SymlinksStayAndTheirFinalTargetIsWritten) {
  fs::create_directory(Path("a"));
  fs::create_directory(Path("b"));
  Put(Path("b/real"), "old", 0640);
  // A relative link counts from its own folder, not from the current one.
  fs::create_symlink("../b/real", Path("a/rel"));
  fs::create_symlink(Path("a/rel"), Path("abs"));
  fs::create_symlink("abs", Path("top"));

  WriteFileAtomically(Path("top"), kNewBytes);
  EXPECT_EQ(Read(Path("b/real")), kNewBytes);
  EXPECT_EQ(Mode(Path("b/real")), 0640u);
  EXPECT_EQ(fs::read_symlink(Path("top")), "abs");
  EXPECT_EQ(fs::read_symlink(Path("abs")), Path("a/rel"));
  EXPECT_EQ(fs::read_symlink(Path("a/rel")), "../b/real");
  EXPECT_EQ(Names(Path("a")), std::vector<std::string>{"rel"});
  EXPECT_EQ(Names(Path("b")), std::vector<std::string>{"real"});

  // The same through a path relative to the current folder.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  WriteFileAtomically("top", "again");
  fs::current_path(cwd);
  EXPECT_EQ(Read(Path("b/real")), "again");
  EXPECT_TRUE(fs::is_symlink(Path("top")));
}

TEST_F(SafeFileTest, DanglingSymlinkCreatesItsTarget) {
  fs::create_directory(Path("sub"));
  fs::create_symlink("sub/new", Path("link"));
  WriteFileAtomically(Path("link"), kNewBytes);
  EXPECT_EQ(fs::read_symlink(Path("link")), "sub/new");
  EXPECT_EQ(Read(Path("sub/new")), kNewBytes);
  EXPECT_EQ(Names(Path("sub")), std::vector<std::string>{"new"});
}

TEST_F(SafeFileTest, RefusedTargetsLeaveEverythingAsItWas) {
  Put(Path("readonly"), "keep 1", 0444);  // refused even for root, who could write it
  Put(Path("owneronly"), "keep 2", 0400);
  Put(Path("plain"), "keep 3", 0644);
  fs::create_directory(Path("folder"));
  fs::create_symlink("readonly", Path("to_readonly"));
  fs::create_symlink("loop2", Path("loop1"));
  fs::create_symlink("loop1", Path("loop2"));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0666), 0);
  const std::vector<std::string> before = Names(dir_);

  const std::pair<std::string, std::string> refused[] = {
      {Path("readonly"), "Permission denied"},
      {Path("owneronly"), "Permission denied"},
      {Path("to_readonly"), "Permission denied"},
      {Path("folder"), "Is a directory"},
      {Path("missing/file"), Path("missing") + ": No such file or directory"},
      {Path("plain/file"), "Not a directory"},
      {Path("loop1"), "Too many levels of symbolic links"},
      {Path("fifo"), "No such device or address"},  // a FIFO nobody reads, in a window
      {Path("folder/"), "Is a directory"},
      {"", "No such file or directory"},
  };
  // As the window saves: a FIFO without a reader is refused at once.
  SaveRules window;
  window.streamPatience = std::chrono::seconds(10);
  for (const auto& [path, reason] : refused) {
    // Bindings named in the capture: clang 14 captures none by [&].
    EXPECT_EQ(Outcome([&, &path = path] { WriteFileAtomically(path, kNewBytes, window); }),
              "create: Cannot create file " + path + ": " + reason);
  }
  EXPECT_EQ(Names(dir_), before);
  EXPECT_TRUE(fs::is_empty(Path("folder")));
  EXPECT_EQ(Read(Path("readonly")), "keep 1");
  EXPECT_EQ(Mode(Path("readonly")), 0444u);
  EXPECT_EQ(Read(Path("owneronly")), "keep 2");
  EXPECT_EQ(Read(Path("plain")), "keep 3");
  EXPECT_TRUE(fs::is_fifo(Path("fifo")));
}

// Where the rename route would rob the file or cannot work, the file is
// written in place: its owner, its folder's rules and its other names stay.
// An ordinary user saves; the folders and files that are not theirs need
// root to make, and those cases skip without it.
TEST_F(SafeFileTest, WhatTheRenameWouldRobIsWrittenInPlace) {
  if (const std::string why = testing::UnreachableReason(dir_); !why.empty()) GTEST_SKIP() << why;
  const uid_t user = testing::OrdinaryUid();
  const gid_t group = testing::OrdinaryGid();
  const bool root = testing::RunsAsRoot();
  // The recovery copy goes to the user's cache folder when the file's own
  // folder takes no new file.
  const std::string cache = Path("cache");
  fs::create_directory(cache);
  ASSERT_EQ(::chown(cache.c_str(), user, group), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const struct {
    std::string name;
    mode_t folderMode;
    bool othersFile;  // the file belongs to root, not to the saver
    bool othersFolder;
    std::string outcome;  // for the existing file; a new one is refused when the folder is locked
  } cases[] = {
      {"read-only folder", 0555, false, false, "ok"},
      {"sticky folder, another's file", 01777, true, true, "ok"},
      {"writable folder, another's file", 0777, true, true, "ok"},
      {"another's read-only folder", 0555, false, true, "ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!root && (c.othersFile || c.othersFolder)) continue;  // only root makes them
    const std::string folder = Path(c.name);
    fs::create_directory(folder);
    const std::string path = folder + "/script.s";
    Put(path, "old", 0666);
    ASSERT_EQ(::chown(path.c_str(), c.othersFile ? 0 : user, c.othersFile ? 0 : group), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.othersFolder ? 0 : user, c.othersFolder ? 0 : group), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const auto save = [&](const std::string& target) {
      return AsOrdinaryUser([&] {
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        WriteFileAtomically(target, kNewBytes);
      });
    };
    EXPECT_EQ(save(path), c.outcome);
    EXPECT_EQ(Read(path), kNewBytes);
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, c.othersFile ? 0 : user);
    EXPECT_EQ(status.st_mode & 07777, 0666u);
    if (c.folderMode == 0555) {
      EXPECT_EQ(save(folder + "/new"),
                "create: Cannot create file " + folder + "/new: " + folder + ": Permission denied");
    }
    EXPECT_EQ(Names(folder), std::vector<std::string>{"script.s"});
    EXPECT_TRUE(fs::is_empty(cache + "/cubegen") || !fs::exists(cache + "/cubegen"));
  }
}

// A second name, extended attributes and the ACL are kept exactly: the ACL
// copied as an attribute keeps its mask, so no group gains a right.
TEST_F(SafeFileTest, KeepsOtherNamesAttributesAndTheAcl) {
  const std::string linked = Path("linked");
  Put(linked, "old", 0640);
  fs::create_hard_link(linked, Path("second name"));
  WriteFileAtomically(linked, kNewBytes);
  EXPECT_EQ(Read(Path("second name")), kNewBytes);
  EXPECT_EQ(fs::hard_link_count(linked), 2u);
  EXPECT_EQ(Mode(linked), 0640u);

  const std::string attributed = Path("attributed");
  Put(attributed, "old", 0640);
  if (::setxattr(attributed.c_str(), "user.origin", "hand\0made", 9, 0) != 0) {
    GTEST_SKIP() << "the file system of " << dir_ << " takes no user attributes";
  }
  // The ACL of the case that once widened access: a named user, a group
  // with no rights, and a mask of none.
  const std::string acl = "setfacl -m u:nobody:r,g::---,m::--- '" + attributed + "' 2>/dev/null";
  const bool hasAcl = std::system(acl.c_str()) == 0;
  const auto attribute = [&](const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(attributed.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("none") : std::string(value, size);
  };
  const std::string aclBefore = attribute("system.posix_acl_access");
  const mode_t modeBefore = Mode(attributed);
  WriteFileAtomically(attributed, kNewBytes);
  EXPECT_EQ(Read(attributed), kNewBytes);
  EXPECT_EQ(attribute("user.origin"), std::string("hand\0made", 9));
  EXPECT_EQ(attribute("system.posix_acl_access"), aclBefore);
  EXPECT_EQ(Mode(attributed), modeBefore);
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"attributed", "linked", "second name"}));
  if (!hasAcl) GTEST_SKIP() << "setfacl (the acl package) is missing: the ACL was not tried";
  EXPECT_NE(aclBefore, "none");
}

// No one gains a right by a save: an ACL that the folder's default ACL
// gives the new file comes off, and the group stays the old file's in a
// set-group-ID folder whatever the saver's own group. A new file gets what
// a new file in that folder gets.
TEST_F(SafeFileTest, NoRightIsGainedFromTheFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give the file to another group";
  const std::string inherits = Path("inherits");
  fs::create_directory(inherits);
  const std::string acl = "setfacl -d -m u:nobody:rw '" + inherits + "' 2>/dev/null";
  if (std::system(acl.c_str()) != 0) {
    GTEST_SKIP() << "setfacl (the acl package) or ACLs on " << dir_ << " are missing";
  }
  const std::string regroups = Path("regroups");
  fs::create_directory(regroups);
  ASSERT_EQ(::chown(regroups.c_str(), 0, 50), 0);  // a group that is not the file's
  ASSERT_EQ(::chmod(regroups.c_str(), 02777), 0);
  const auto hasAcl = [](const std::string& path) {
    return ::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) >= 0;
  };
  for (const std::string& folder : {inherits, regroups}) {
    SCOPED_TRACE(folder);
    const std::string path = folder + "/script.s";
    Put(path, "old", 0640);
    // Made here, the old file got the folder's ACL too: it goes.
    ::removexattr(path.c_str(), "system.posix_acl_access");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // The saver's own (root's) group: nothing tells the new file's apart.
    ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
    ASSERT_FALSE(hasAcl(path));
    WriteFileAtomically(path, kNewBytes);
    EXPECT_EQ(Read(path), kNewBytes);
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_gid, 0u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_FALSE(hasAcl(path));
  }
  WriteFileAtomically(inherits + "/new.s", kNewBytes);
  EXPECT_TRUE(hasAcl(inherits + "/new.s"));
}

// A link the kernel refuses to follow is refused as the shell's `>` is,
// and so is another user's file in a sticky folder anyone may write when
// the kernel protects such files; nothing changes. Each case needs root
// and the kernel's rule (or a mount) and says so when it skips.
TEST_F(SafeFileTest, WhatTheKernelRefusesToFollowOrOpenIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's links and files";
  const auto setting = [](const char* name) {
    std::ifstream in(std::string("/proc/sys/fs/") + name);
    int level = 0;
    return in >> level ? level : 0;
  };
  const std::string shared = Path("shared");
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string mine = Path("mine.s");
  Put(mine, "root's", 0644);
  // nobody's link, in a sticky folder that root owns, to root's file.
  const std::string planted = shared + "/planted.s";
  ASSERT_EQ(::symlink(mine.c_str(), planted.c_str()), 0);
  ASSERT_EQ(::lchown(planted.c_str(), testing::kNobody, testing::kNobody), 0);
  // nobody's file there.
  const std::string theirs = shared + "/theirs.s";
  Put(theirs, "nobody's", 0666);
  ASSERT_EQ(::chown(theirs.c_str(), testing::kNobody, testing::kNobody), 0);
  // A link on a mount that follows none.
  const std::string noFollow = Path("nofollow");
  fs::create_directory(noFollow);
  const bool mounted = ::mount("tmpfs", noFollow.c_str(), "tmpfs", MS_NOSYMFOLLOW, "size=64k") == 0;
  if (mounted) mounted_ = noFollow;
  const std::string link = noFollow + "/link.s";
  if (mounted) {
    ASSERT_EQ(::symlink(mine.c_str(), link.c_str()), 0);
  }
  const struct {
    std::string path;
    std::string reason;
    std::string skip;  // why the case cannot be tried, or ""
  } cases[] = {
      {planted, "Permission denied",
       setting("protected_symlinks") ? "" : "fs.protected_symlinks is off on this system"},
      {theirs, "Permission denied",
       setting("protected_regular") ? "" : "fs.protected_regular is off on this system"},
      {link, "Too many levels of symbolic links", mounted ? "" : "no tmpfs mount with nosymfollow"},
  };
  std::string skipped;
  for (const auto& c : cases) {
    if (!c.skip.empty()) {
      skipped += c.path + ": " + c.skip + "; ";
      continue;
    }
    EXPECT_EQ(Outcome([&] { WriteFileAtomically(c.path, kNewBytes); }),
              "create: Cannot create file " + c.path + ": " + c.reason);
  }
  EXPECT_EQ(Read(mine), "root's");
  EXPECT_EQ(Read(theirs), "nobody's");
  EXPECT_EQ(Names(shared), (std::vector<std::string>{"planted.s", "theirs.s"}));
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// A file with a second name is written in place, one save at a time: a
// save that finds another holding the file's lock waits for it, and gives
// up with a message when it lasts, changing nothing.
TEST_F(SafeFileTest, OneInPlaceSaveAtATime) {
  const std::string path = Path("linked");
  Put(path, "old", 0644);
  fs::create_hard_link(path, Path("second name"));
  const int held = ::open(path.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  SaveRules rules;
  rules.lockPatience = std::chrono::milliseconds(0);
  EXPECT_EQ(Outcome([&] { WriteFileAtomically(path, kNewBytes, rules); }),
            "create: Cannot create file " + path + ": another save of it is under way");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"linked", "second name"}));
  ::close(held);
  EXPECT_EQ(Outcome([&] { WriteFileAtomically(path, kNewBytes, rules); }), "ok");
  EXPECT_EQ(Read(Path("second name")), kNewBytes);
}

// The command's FIFO waits for its reader, as the shell's `>` does; the
// window's gives up on a reader that takes nothing.
TEST_F(SafeFileTest, AFifoWaitsForItsReaderOrForAsLongAsTheWindowWaits) {
  testing::Watchdog watchdog(20);
  const std::string fifo = Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The writer's open waits until this open for reading meets it.
  const pid_t writer = ::fork();
  if (writer == 0) {
    const std::string outcome = Outcome([&] { WriteFileAtomically(fifo, kNewBytes); });
    ::_exit(outcome == "ok" ? 0 : 1);
  }
  const int reader = ::open(fifo.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  ::close(reader);
  int status = 0;
  ::waitpid(writer, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(got, kNewBytes);

  // A reader that never reads: the pipe fills, and then nothing moves.
  const int idle = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(idle, 0);
  SaveRules window;
  window.streamPatience = std::chrono::milliseconds(50);
  EXPECT_EQ(Outcome([&] { WriteFileAtomically(fifo, std::string(1 << 20, 'x'), window); }),
            "write: Stream write error: " + fifo + ": nothing could be written for 50 ms");

  // A signal that the window's handler takes (restarting the calls it
  // interrupts, as the window's does) ends the wait at once, so that the
  // window can end: sent once the saving thread is seen waiting in poll.
  struct sigaction action = {}, before = {};
  action.sa_handler = [](int) {};
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGUSR1, &action, &before);
  window.streamPatience = std::chrono::seconds(60);
  std::string outcome;
  std::atomic<pid_t> saver{0};
  std::thread save([&] {
    saver = static_cast<pid_t>(::syscall(SYS_gettid));
    outcome = Outcome([&] { WriteFileAtomically(fifo, std::string(1 << 20, 'x'), window); });
  });
  while (saver == 0) std::this_thread::yield();
  const std::string call = "/proc/self/task/" + std::to_string(saver) + "/syscall";
  for (std::string now; !now.starts_with(std::to_string(SYS_poll) + " ") &&
                        !now.starts_with(std::to_string(SYS_ppoll) + " ");) {
    now = Read(call);
    std::this_thread::yield();
  }
  ::pthread_kill(save.native_handle(), SIGUSR1);
  save.join();
  ::sigaction(SIGUSR1, &before, nullptr);
  EXPECT_EQ(outcome, "write: Stream write error: " + fifo + ": " + SystemReason(EINTR));
  ::close(idle);
}

// A device, a FIFO and the program's own streams are written straight
// through. /dev/stdout into a file the shell opened continues it: the file
// is never reopened from its start nor replaced.
TEST_F(SafeFileTest, StreamsAreWrittenStraightThrough) {
  EXPECT_EQ(Outcome([&] { WriteFileAtomically("/dev/null", kNewBytes); }), "ok");

  const std::string log = Path("log");
  Put(log, "earlier\n", 0644);
  for (const std::string& stream : {"/dev/stdout"s, "/dev/fd/1"s, "/proc/self/fd/1"s}) {
    EXPECT_EQ(OutcomeInChild([&] {
                const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
                if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) throw std::runtime_error("dup2");
                WriteFileAtomically(stream, kNewBytes);
              }),
              "ok")
        << stream;
  }
  EXPECT_EQ(Read(log), "earlier\n" + kNewBytes + kNewBytes + kNewBytes);
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"log"});

  // Into a FIFO whose reader is there (this test, its read end opened
  // first, without waiting for a writer), and into a pipe.
  const std::string fifo = Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(Outcome([&] { WriteFileAtomically(fifo, kNewBytes); }), "ok");
  char fifoBytes[4096];
  const ssize_t fromFifo = ::read(reader, fifoBytes, sizeof fifoBytes);
  ::close(reader);
  EXPECT_EQ(std::string(fifoBytes, std::max<ssize_t>(fromFifo, 0)), kNewBytes);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_EQ(OutcomeInChild([&] {
              if (::dup2(fds[1], STDOUT_FILENO) < 0) throw std::runtime_error("dup2");
              WriteFileAtomically("/dev/stdout", "and a pipe");
            }),
            "ok");
  ::close(fds[1]);
  std::string piped;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;) piped.append(buffer, got);
  ::close(fds[0]);
  EXPECT_EQ(piped, "and a pipe");
  EXPECT_TRUE(fs::is_fifo(fifo));

  // A descriptor the program does not have open.
  EXPECT_EQ(Outcome([&] { WriteFileAtomically("/dev/fd/987", "x"); }),
            "create: Cannot create file /dev/fd/987: Bad file descriptor");
}

// SIGINT, SIGTERM and SIGHUP during a save end the program by the signal, as
// before, but the temporary file goes first; SIGKILL leaves it, and the next
// save of the same file removes it, though not one a live save holds.
TEST_F(SafeFileTest, SignalsAndKilledSavesLeaveNothingBehind) {
  const std::string path = Path("script.s");
  Put(path, "old", 0644);
  // The killed save was for a file that did not exist yet.
  const std::string fresh = Path("fresh.s");
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    const std::string& target = signal == SIGKILL ? fresh : path;
    const pid_t pid = ::fork();
    if (pid == 0) {
      RemoveTemporaryFileOnSignals();
      WriteFileAtomically(target, 8, [&](ByteWriter& out) {
        out.Write("half");
        ::kill(::getpid(), signal);
        out.Write("more");
      });
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Names(dir_).size(), signal == SIGKILL ? 2u : 1u) << strsignal(signal);
  }
  WriteFileAtomically(fresh, "fresh");
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"fresh.s", "script.s"}));
  // In place (the file has a second name): the signal waits until the file
  // is whole and the copy of its old content is gone.
  const std::string linked = Path("linked.s");
  Put(linked, "old", 0644);
  fs::create_hard_link(linked, Path("second.s"));
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      RemoveTemporaryFileOnSignals();
      WriteFileAtomically(linked, 8, [&](ByteWriter& out) {
        out.Write("half");
        ::kill(::getpid(), signal);
        out.Write("more");
      });
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    EXPECT_EQ(Read(Path("second.s")), "halfmore");
    EXPECT_EQ(Names(dir_),
              (std::vector<std::string>{"fresh.s", "linked.s", "script.s", "second.s"}));
  }
  fs::remove(linked);
  fs::remove(Path("second.s"));
  // A temporary file some other save is writing now: locked.
  const std::string live = Path(".script.s.cubegen-Live00");
  const int held = ::open(live.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  WriteFileAtomically(path, kNewBytes);
  ::close(held);
  EXPECT_EQ(Read(path), kNewBytes);
  EXPECT_EQ(Names(dir_),
            (std::vector<std::string>{".script.s.cubegen-Live00", "fresh.s", "script.s"}));
}

// A write cut short by the file-size limit, in a child that ignores SIGXFSZ so
// the kernel's short write and then EFBIG are what the write has to notice.
TEST_F(SafeFileTest, FileSizeLimitIsAFailedWriteAndTheOldFileStays) {
  constexpr rlim_t kLimit = 16384;
  const std::string path = Path("target");
  const struct {
    std::size_t size;
    std::string outcome;
  } cases[] = {
      {kLimit, "ok"},  // exactly at the limit: every byte fits
      {kLimit + 1, "write: Stream write error: " + path + ": File too large"},
      {5 * kLimit + 3, "write: Stream write error: " + path + ": File too large"},
  };
  for (const auto& c : cases) {
    Put(path, "old", 0644);
    const std::string bytes(c.size, 'x');
    EXPECT_EQ(OutcomeInChild([&] {
                ::signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit;
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = kLimit;
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
                WriteFileAtomically(path, bytes);
              }),
              c.outcome)
        << c.size << " bytes";
    EXPECT_EQ(Read(path), c.outcome == "ok" ? bytes : "old") << c.size << " bytes";
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"target"});
  }
}

TEST_F(SafeFileTest, FullDiskIsAFailedWriteAndTheOldFileStays) {
  const std::string small = Path("small");
  fs::create_directory(small);
  if (::geteuid() != 0 || ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "needs root and a tmpfs mount";
  }
  mounted_ = small;
  const std::string path = small + "/target";
  Put(path, "old", 0644);
  EXPECT_EQ(Outcome([&] { WriteFileAtomically(path, std::string(1 << 20, 'x')); }),
            "write: Stream write error: " + path + ": No space left on device");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Names(small), std::vector<std::string>{"target"});
  // The space the failed write took is free again: a write that fits goes through.
  const std::string fits(40000, 'y');
  EXPECT_EQ(Outcome([&] { WriteFileAtomically(path, fits); }), "ok");
  EXPECT_EQ(Read(path), fits);
}

// Standard output in a child whose descriptor 1 is a full device or a pipe
// nobody reads, with the program's own start-up for write limits: a closed
// pipe is a failed write of its own kind.
TEST(StandardOutputTest, AFullDeviceOrAClosedPipeIsAFailedWrite) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  const std::pair<int, std::string> cases[] = {
      {full, "write: Stream write error: No space left on device"},
      {fds[1], "pipe: Stream write error: Broken pipe"},
  };
  for (const auto& [fd, outcome] : cases) {
    EXPECT_EQ(OutcomeInChild([&, fd = fd] {
                ReportWriteLimitsAsErrors();
                if (::dup2(fd, STDOUT_FILENO) < 0) throw std::runtime_error("dup2");
                StandardOutput().Write("");  // nothing to write cannot fail
                StandardOutput().Write("x");
              }),
              outcome);
  }
  ::close(full);
  ::close(fds[1]);
}

}  // namespace
}  // namespace cubegen
