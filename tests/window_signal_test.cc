// The real window asked to end by a signal: a child process on Qt's offscreen
// platform, with a home, settings folder and temporary folder of its own. It
// must end through its event loop, with status 0, leaving nothing behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "test_util.h"

namespace cubegen::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(30);

// The names in `folder`; empty when it holds nothing.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// The signal set that /proc shows for `pid` on the line starting `field`
// ("SigCgt:" caught, "SigIgn:" ignored); 0 when the process is gone.
unsigned long long SignalSet(pid_t pid, const std::string& field) {
  std::string status = ReadBytes("/proc/" + std::to_string(pid) + "/status");
  const std::size_t at = status.find("\n" + field);
  if (at == std::string::npos) return 0;
  return std::stoull(status.substr(at + 1 + field.size()), nullptr, 16);
}

constexpr unsigned long long Bit(int signal) { return 1ULL << (signal - 1); }

class SignalTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    for (const char* folder : {"home", "config", "tmp", "runtime"}) {
      fs::create_directory(Path(folder));
    }
    fs::permissions(Path("runtime"), fs::perms::owner_all);
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    TempDirTest::TearDown();
  }

  // Starts the window with the signals in `ignored` ignored from the start,
  // as `nohup` starts a program, and waits until it catches SIGTERM and
  // SIGINT.
  void Start(std::initializer_list<int> ignored = {}) {
    const std::string log = Path("log");
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::setenv("HOME", Path("home").c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", Path("runtime").c_str(), 1);
      ::setenv("TMPDIR", Path("tmp").c_str(), 1);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
      for (const int signal : ignored) ::signal(signal, SIG_IGN);
      ::execl(CUBEGEN_WINDOW, CUBEGEN_WINDOW, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(pid_, 0);
    const auto end = steady_clock::now() + kPatience;
    while ((SignalSet(pid_, "SigCgt:") & (Bit(SIGTERM) | Bit(SIGINT))) !=
           (Bit(SIGTERM) | Bit(SIGINT))) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        FAIL() << "the window ended at start-up: " << ReadBytes(log);
      }
      if (steady_clock::now() > end) FAIL() << "the window never caught SIGTERM and SIGINT";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Waits for the window to end; its wait status, or -1 when it did not end.
  int Wait() {
    const auto end = steady_clock::now() + kPatience;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) != pid_) {
      if (steady_clock::now() > end) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = 0;
    return status;
  }

  // Sends `signal` and expects the window to end with status 0 and leave
  // its settings and temporary folders empty.
  void ExpectCleanEndOn(int signal) {
    ASSERT_EQ(::kill(pid_, signal), 0);
    const int status = Wait();
    ASSERT_NE(status, -1) << "the window did not end";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadBytes(Path("log"));
    EXPECT_EQ(Entries(Path("config")), std::vector<std::string>{});
    EXPECT_EQ(Entries(Path("tmp")), std::vector<std::string>{});
  }

  pid_t pid_ = 0;
};

TEST_F(SignalTest, TermIntAndHupEndTheWindowCleanly) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    Start();
    ExpectCleanEndOn(signal);
  }
}

TEST_F(SignalTest, ASignalIgnoredFromTheStartStaysIgnored) {
  Start({SIGHUP});
  EXPECT_NE(SignalSet(pid_, "SigIgn:") & Bit(SIGHUP), 0u);
  EXPECT_EQ(SignalSet(pid_, "SigCgt:") & Bit(SIGHUP), 0u);
  ExpectCleanEndOn(SIGTERM);
}

}  // namespace
}  // namespace cubegen::testing
