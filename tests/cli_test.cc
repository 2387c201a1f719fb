// The real cubegen-cli program, run end to end on template folders.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/tstrings.h"
#include "generator/name_check.h"
#include "generator/window_run.h"
#include "ordinary_user.h"
#include "test_util.h"

namespace cubegen {
namespace {

namespace fs = std::filesystem;

struct Result {
  int exit = -1;   // exit status, or -1 when the program did not exit normally
  int signal = 0;  // the signal that ended it, if one did
  std::string out;
  std::string err;
};

using testing::Names;
using testing::ReadBytes;
using testing::WriteBytes;

class CliTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    templates_ = dir_ + "/templates";
    fs::create_directory(templates_);
    // Every kind of line break, an empty template and a placeholder.
    Templates(templates_);
  }
  static void Templates(const std::string& folder) {
    testing::WriteTemplates(folder, "first\r\nsecond", "two\n", "", "c1 cube\rend c1");
  }

  // The script the generator gives for `folder`, built in this process.
  static std::string Script(const std::string& folder) {
    TStrings script;
    TStrings staging;
    GenerateScript(script, staging, folder, LoaderFor(OpenInputFile));
    return script.Text();
  }

  // Runs `program` with `args` from the folder `cwd`, stdout and stderr
  // caught in files; `redirect` runs in the child just before the program
  // starts, to give it another standard output.
  Result Run(const std::vector<std::string>& args, const std::string& program = CUBEGEN_CLI,
             const std::string& cwd = "/", const std::function<void()>& redirect = {}) {
    const std::string outPath = dir_ + "/.stdout";
    const std::string errPath = dir_ + "/.stderr";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
      if (::chdir(cwd.c_str()) != 0) ::_exit(126);
      if (redirect) redirect();
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Result result;
    result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
  }

  // A run that must fail: exit status 2, `err` after "cubegen-cli: " on
  // standard error, `out` alone on standard output, and `file` (which holds
  // "old" when the run starts) untouched.
  struct Failure {
    std::vector<std::string> args;
    std::string err;
    std::function<void()> redirect;  // or a limit, set in the child
    std::string out = "";            // what reaches standard output first
  };
  void ExpectFailure(const Failure& c, const std::string& file) {
    WriteBytes(file, "old");
    const Result result = Run(c.args, CUBEGEN_CLI, "/", c.redirect);
    const std::string args = ::testing::PrintToString(c.args);
    EXPECT_EQ(result.exit, 2) << args;
    EXPECT_EQ(result.err, "cubegen-cli: " + c.err + "\n") << args;
    EXPECT_TRUE(result.out == c.out) << args << ": " << result.out.size() << " bytes out";
    EXPECT_EQ(ReadBytes(file), "old") << args;
  }

  // The names in the test's folder, sorted: a temporary file left beside an
  // output would show here.
  std::string templates_;
};

TEST_F(CliTest, WritesTheScriptOnStandardOutput) {
  const Result result = Run({"--templates", templates_});
  EXPECT_EQ(result.exit, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, Script(templates_));
  // By hand: 1.s's lines open the script, the last handler's "}" ends it,
  // and every line ends in CR LF: the generated lines, 2 + 1 + 0 from 1.s
  // to 3.s and 2 for each of the 27 copies of 4.s.
  EXPECT_EQ(result.out.substr(0, 15), "first\r\nsecond\r\n");
  EXPECT_EQ(result.out.substr(result.out.size() - 3), "}\r\n");
  std::size_t breaks = 0;
  for (std::size_t at = 0; (at = result.out.find('\n', at)) != std::string::npos; ++at) {
    EXPECT_EQ(result.out[at - 1], '\r');
    ++breaks;
  }
  EXPECT_EQ(breaks, kGeneratedLines + 2 + 1 + 0 + 27 * 2);
  EXPECT_NE(result.out.find("\r\nc27 cube\r\nend c27\r\n"), std::string::npos);
}

// "-o -" is standard output, whatever the current folder holds.
TEST_F(CliTest, OutputDashIsStandardOutput) {
  const Result result = Run({"-o", "-", "-t", templates_}, CUBEGEN_CLI, dir_);
  EXPECT_EQ(result.exit, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, Script(templates_));
  EXPECT_FALSE(fs::exists(dir_ + "/-"));
}

TEST_F(CliTest, OutputFileGetsTheSameBytesAndKeepsItsMode) {
  const std::string file = dir_ + "/script.s";
  WriteBytes(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
  const Result result = Run({"--output", file, "--templates=" + templates_});
  EXPECT_EQ(result.exit, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(file), Script(templates_));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0604));
}

// --output /dev/stdout is the command's own standard output: what the
// shell wrote there before stays, as with `{ echo A; cubegen-cli -o
// /dev/stdout; } > out`.
TEST_F(CliTest, OutputToStandardOutputContinuesTheStream) {
  const Result result = Run({"-o", "/dev/stdout", "-t", templates_}, CUBEGEN_CLI, "/",
                            [] { (void)!::write(STDOUT_FILENO, "A\n", 2); });
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out, "A\n" + Script(templates_));
}

// SIGTERM, SIGINT or SIGHUP during a large save: the command ends by the
// signal with the old file intact, or finished first; either way no
// temporary file is left. (The handler itself is held to a signal at a
// known moment in the safe-file tests.)
TEST_F(CliTest, SignalsDuringASaveLeaveNoTemporaryFile) {
  WriteBytes(templates_ + "/4.s", std::string(std::size_t{4} << 20, 'x') + "\n");
  const std::string file = dir_ + "/script.s";
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    WriteBytes(file, "old");
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir_.c_str(), IN_CREATE), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      if (null < 0 || ::dup2(null, 1) < 0) ::_exit(126);
      ::execl(CUBEGEN_CLI, CUBEGEN_CLI, "-t", templates_.c_str(), "-o", file.c_str(), nullptr);
      ::_exit(127);
    }
    // The temporary file's creation, then the signal.
    alignas(inotify_event) char events[4096];
    for (bool created = false; !created;) {
      const ssize_t got = ::read(watch, events, sizeof events);
      ASSERT_GT(got, 0);
      for (char* at = events; at < events + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        created = created || (event->len && std::string(event->name).starts_with(".script.s."));
        at += sizeof(inotify_event) + event->len;
      }
    }
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(watch);
    const bool ended = WIFSIGNALED(status) && WTERMSIG(status) == signal;
    EXPECT_TRUE(ended || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << strsignal(signal);
    if (ended) {
      EXPECT_EQ(ReadBytes(file), "old") << strsignal(signal);
    } else {
      EXPECT_EQ(fs::file_size(file), Script(templates_).size()) << strsignal(signal);
    }
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"script.s", "templates"}))
        << strsignal(signal);
  }
}

// A limit of the system set in the child just before the program starts.
std::function<void()> Limit(int resource, rlim_t value) {
  return [=] {
    const struct rlimit limit = {value, value};
    if (::setrlimit(resource, &limit) != 0) ::_exit(126);
  };
}

// Standard output into a pipe whose reader is gone before the command starts.
void ClosedPipe() {
  int fds[2];
  if (::pipe(fds) != 0 || ::dup2(fds[1], 1) < 0) ::_exit(126);
  ::close(fds[0]);
}

// A failure is a message and the system's reason, exit 2, the old file
// intact and no temporary file beside it.
TEST_F(CliTest, FailuresExitTwoWithTheMessageAndTouchNothing) {
  const std::string file = dir_ + "/script.s";
  const std::string partial = dir_ + "/partial";
  fs::create_directory(partial);
  WriteBytes(partial + "/1.s", "only one");
  // A FIFO among the templates would hold a reader until some writer came.
  const std::string fifo = dir_ + "/fifo";
  fs::create_directory(fifo);
  Templates(fifo);
  fs::remove(fifo + "/3.s");
  ASSERT_EQ(::mkfifo((fifo + "/3.s").c_str(), 0600), 0);
  const std::string folder = dir_ + "/folder";  // a folder in 2.s's place
  fs::create_directory(folder);
  Templates(folder);
  fs::remove(folder + "/2.s");
  fs::create_directory(folder + "/2.s");
  WriteBytes(dir_ + "/readonly.s", "old");
  ASSERT_EQ(::chmod((dir_ + "/readonly.s").c_str(), 0444), 0);
  const auto toFile = [](const char* path, int flags) {
    return [=] {
      const int fd = ::open(path, flags);
      if (fd < 0 || ::dup2(fd, 1) < 0) ::_exit(126);
    };
  };

  const std::string script = Script(templates_);
  ASSERT_GT(script.size(), 16384u);
  fs::create_symlink(templates_ + "/4.s", dir_ + "/to-4.s");
  fs::create_hard_link(templates_ + "/3.s", dir_ + "/also-3.s");
  const std::string before = ReadBytes(templates_ + "/1.s") + ReadBytes(templates_ + "/3.s") +
                             ReadBytes(templates_ + "/4.s");

  const Failure cases[] = {
      {{"--templates", partial},
       "Cannot open file " + partial + "/2.s: No such file or directory.",
       {}},
      {{"--templates", partial, "--output", file},
       "Cannot open file " + partial + "/2.s: No such file or directory.",
       {}},
      // A relative folder (the command runs in "/") is named in full.
      {{"--templates", partial.substr(1)},
       "Cannot open file " + partial + "/2.s: No such file or directory.",
       {}},
      {{"--templates", fifo, "--output", file},
       "Cannot open file " + fifo + "/3.s: Not a regular file.",
       {}},
      {{"--templates", folder}, "Cannot open file " + folder + "/2.s: Is a directory.", {}},
      // A -t that names no folder ends the run before any template is read.
      {{"--templates", dir_ + "/none", "--output", file},
       "Cannot open template folder " + dir_ + "/none: No such file or directory.",
       {}},
      {{"--templates", file, "--output", file},
       "Cannot open template folder " + file + ": Not a directory.",
       {}},
      {{"--output", file, ""}, "Unexpected argument \"\"; see --help.", {}},
      {{"--templates", templates_, "--output", dir_ + "/none/x.s"},
       "Cannot create file " + dir_ + "/none/x.s: " + dir_ + "/none: No such file or directory.",
       {}},
      {{"--templates", templates_, "--output", dir_ + "/readonly.s"},
       "Cannot create file " + dir_ + "/readonly.s: Permission denied.",
       {}},
      {{"--templates", templates_, "--output", folder},
       "Cannot create file " + folder + ": Is a directory.",
       {}},
      {{"--templates", templates_},
       "Stream write error: No space left on device.",
       toFile("/dev/full", O_WRONLY)},
      // One of the run's own templates, by its name or another.
      {{"--templates", templates_, "--output", templates_ + "/1.s"},
       "Cannot create file " + templates_ +
           "/1.s: it is the template 1.s that the script is made from.",
       {}},
      {{"--templates", templates_, "--output", dir_ + "/to-4.s"},
       "Cannot create file " + dir_ +
           "/to-4.s: it is the template 4.s that the script is made from.",
       {}},
      {{"--templates", templates_, "--output", dir_ + "/also-3.s"},
       "Cannot create file " + dir_ +
           "/also-3.s: it is the template 3.s that the script is made from.",
       {}},
      {{"--bogus", "--output", file}, "Unknown option --bogus; see --help.", {}},
      {{"--output", file, "extra"}, "Unexpected argument extra; see --help.", {}},
      {{"--output", file, "--templates", templates_},
       "Stream write error: " + file + ": File too large.",
       Limit(RLIMIT_FSIZE, 16384)},
      {{"--templates", templates_},
       "Stream write error: File too large.",
       Limit(RLIMIT_FSIZE, 16384),
       script.substr(0, 16384)},
  };
  for (const auto& c : cases) ExpectFailure(c, file);
  EXPECT_EQ(ReadBytes(dir_ + "/readonly.s"), "old");
  EXPECT_EQ(ReadBytes(templates_ + "/1.s") + ReadBytes(templates_ + "/3.s") +
                ReadBytes(templates_ + "/4.s"),
            before);
  EXPECT_EQ(Names(dir_),
            (std::vector<std::string>{"also-3.s", "fifo", "folder", "partial", "readonly.s",
                                      "script.s", "templates", "to-4.s"}));
  EXPECT_TRUE(fs::is_empty(folder + "/2.s"));
}

// A template its reader may not read, for an ordinary user (root reads any
// file): the program runs as one, from a copy that user can reach.
TEST_F(CliTest, AnUnreadableTemplateIsRefused) {
  std::string why;
  const std::string cli = testing::ReachableCopy(CUBEGEN_CLI, dir_, dir_ + "/bin", why);
  if (cli.empty()) GTEST_SKIP() << why;
  const std::string unreadable = dir_ + "/unreadable";
  fs::create_directory(unreadable);
  fs::permissions(unreadable, fs::perms(0755));
  Templates(unreadable);
  ASSERT_EQ(::chmod((unreadable + "/2.s").c_str(), 0), 0);
  const Result result = Run({"--templates", unreadable}, cli, "/", [] {
    if (!testing::BecomeOrdinaryUser()) ::_exit(126);
  });
  EXPECT_EQ(result.exit, 2);
  EXPECT_EQ(result.err,
            "cubegen-cli: Cannot open file " + unreadable + "/2.s: Permission denied.\n");
  EXPECT_EQ(result.out, "");
}

// Exhausted memory (a limit on the address space, below a 48 MB 4.s and its
// copies) is a failure like the others.
TEST_F(CliTest, ExhaustedMemoryExitsTwoAndTouchesNothing) {
  if (testing::kAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow "
                    "memory at start, so a program under a 100 MiB limit cannot start";
  }
  const std::string file = dir_ + "/script.s";
  const std::string large = dir_ + "/large";
  fs::create_directory(large);
  Templates(large);
  WriteBytes(large + "/4.s", std::string(std::size_t{48} << 20, 'c') + "1\n");
  ExpectFailure({{"--output", file, "--templates", large},
                 "Out of memory.",
                 Limit(RLIMIT_AS, std::size_t{100} << 20)},
                file);
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"large", "script.s", "templates"}));
}

// Standard output into a pipe whose reader takes one byte and goes, as
// `head -c1` does, while the command is still writing.
void ReaderTakingOneByte() {
  int fds[2];
  if (::pipe(fds) != 0) ::_exit(126);
  if (::fork() == 0) {
    ::close(fds[1]);
    char byte;
    ::_exit(::read(fds[0], &byte, 1) == 1 ? 0 : 1);
  }
  if (::dup2(fds[1], 1) < 0) ::_exit(126);
  ::close(fds[0]);
  ::close(fds[1]);
}

// A reader that stops early ends the command by SIGPIPE, as it ends cat:
// nothing on standard error, whatever was being written, and also when the
// command was started with SIGPIPE ignored.
TEST_F(CliTest, AReaderThatStopsEarlyEndsTheCommandQuietly) {
  // A script far larger than a pipe holds, so the writing outlasts the reader.
  WriteBytes(templates_ + "/4.s", std::string(100000, 'x') + "\n");
  const std::function<void()> ignoringSigpipe = [] {
    ::signal(SIGPIPE, SIG_IGN);
    ClosedPipe();
  };
  const struct {
    std::vector<std::string> args;
    std::function<void()> redirect;
  } cases[] = {
      {{"--templates", templates_}, ReaderTakingOneByte},
      {{"--templates", templates_}, ClosedPipe},
      {{"--templates", templates_}, ignoringSigpipe},
      {{"--check", "--templates", templates_}, ClosedPipe},
      {{"--help"}, ClosedPipe},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.args, CUBEGEN_CLI, "/", c.redirect);
    const std::string args = ::testing::PrintToString(c.args);
    EXPECT_EQ(result.signal, SIGPIPE) << args << ", exit " << result.exit;
    EXPECT_EQ(result.err, "") << args;
  }
}

TEST_F(CliTest, HelpAndVersionGoToStandardOutput) {
  Result result = Run({"--help"});
  EXPECT_EQ(result.exit, 0);
  EXPECT_EQ(result.out.rfind("Usage: cubegen-cli ", 0), 0u) << result.out;
  EXPECT_EQ(result.err, "");
  result = Run({"--version"});
  EXPECT_EQ(result.exit, 0);
  EXPECT_EQ(result.out, "cubegen-cli " CUBEGEN_PROJECT_VERSION "\n");
}

TEST_F(CliTest, CheckExitsByWhatItReports) {
  const std::string examples = CUBEGEN_EXAMPLE_TEMPLATES;
  std::size_t count = 0;
  for (const RequiredKind& kind : RequiredNames()) count += kind.names.size();
  const std::string all = std::to_string(count);
  Result result = Run({"--check", "--templates", examples});
  EXPECT_EQ(result.exit, 0) << result.out;
  EXPECT_EQ(result.out, "Read the templates in " + examples + " (given by -t):\n  " + examples +
                            "/1.s\n  " + examples + "/2.s\n  " + examples + "/3.s\n  " + examples +
                            "/4.s\n"
                            "All " +
                            all +
                            " names that the generated lines use are mentioned in the "
                            "templates.\n");
  EXPECT_EQ(result.err, "");

  // The fixture's templates mention none of the names; -cv lists them all.
  result = Run({"-cv", "--templates", templates_});
  EXPECT_EQ(result.exit, 1);
  EXPECT_NE(result.out.find("\n" + all + " of the " + all +
                            " names that the generated lines use are in no template.\n"),
            std::string::npos);
  EXPECT_NE(result.out.find(" c27_rotate\n"), std::string::npos);
  EXPECT_EQ(result.err, "");

  // A warning alone is reported too.
  fs::copy(examples, templates_, fs::copy_options::overwrite_existing);
  WriteBytes(templates_ + "/2.s", ReadBytes(examples + "/2.s") + "%eden\n");
  result = Run({"--check", "--templates", templates_});
  EXPECT_EQ(result.exit, 1) << result.out;
  EXPECT_NE(result.out.find(templates_ + "/2.s:59:1: warning: leaves %eden in force"),
            std::string::npos)
      << result.out;

  result = Run({"--verbose", "--templates", templates_});
  EXPECT_EQ(result.exit, 2);
  EXPECT_EQ(result.err, "cubegen-cli: Option -v goes with -c only; see --help\n");

  fs::remove(templates_ + "/2.s");
  result = Run({"--check", "--templates", templates_});
  EXPECT_EQ(result.exit, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "cubegen-cli: Cannot open file " + templates_ + "/2.s: No such file or directory.\n");
}

// The templates are looked up beside the program file, never in the current
// folder: here the current folder holds templates of its own as a decoy.
TEST_F(CliTest, DefaultTemplatesAreBesideTheProgramFile) {
  const std::string app = dir_ + "/app";
  const std::string elsewhere = dir_ + "/elsewhere";
  fs::create_directory(app);
  fs::create_directory(elsewhere);
  fs::copy_file(CUBEGEN_CLI, app + "/cubegen-cli");
  Templates(app);
  WriteBytes(app + "/3.s", "beside the copy");
  Templates(elsewhere);
  WriteBytes(elsewhere + "/3.s", "in the current folder");
  ASSERT_NE(Script(app), Script(elsewhere));

  Result result = Run({}, app + "/cubegen-cli", elsewhere);
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out, Script(app));
  // The check says which set it read, and that the one in hand is not it.
  result = Run({"-c"}, app + "/cubegen-cli", elsewhere);
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
            "Read the templates in " + app + " (beside the program):");
  EXPECT_NE(result.out.find("\nnote: the current folder holds a 1.s too; -t . checks that set\n"),
            std::string::npos)
      << result.out;
  result = Run({"-c", "-t", "."}, app + "/cubegen-cli", elsewhere);
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
            "Read the templates in " + elsewhere + " (given by -t):");
  EXPECT_EQ(result.out.find("note:"), std::string::npos);

  // A symlink to the program counts from the folder of the file it names.
  fs::create_symlink(app + "/cubegen-cli", elsewhere + "/link");
  result = Run({}, elsewhere + "/link", elsewhere);
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out, Script(app));

  fs::remove(app + "/4.s");
  result = Run({}, app + "/cubegen-cli", elsewhere);
  EXPECT_EQ(result.exit, 2);
  EXPECT_EQ(result.err,
            "cubegen-cli: Cannot open file " + app + "/4.s: No such file or directory.\n");
  EXPECT_EQ(result.out, "");
}

// Installed under a prefix, the command finds its templates by the folder
// rule: its own folder, then the user's, then the example set the
// installation carries; with none, the message names its own folder.
TEST_F(CliTest, DefaultTemplatesFollowTheFolderRule) {
  const std::string bin = dir_ + "/prefix/bin";
  const std::string installed = bin + "/" + CUBEGEN_INSTALLED_TEMPLATES;
  const std::string home = dir_ + "/home";
  const std::string user = home + "/.local/share/cubegen/templates";
  for (const std::string& folder : {bin, installed, user}) fs::create_directories(folder);
  fs::copy_file(CUBEGEN_CLI, bin + "/cubegen-cli");
  // Only $HOME says where the user's folder is.
  const auto homeOnly = [&] {
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
  };
  const auto run = [&] { return Run({}, bin + "/cubegen-cli", dir_, homeOnly); };

  Templates(installed);
  WriteBytes(installed + "/3.s", "the examples");
  Result result = run();
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out, Script(installed));

  Templates(user);
  WriteBytes(user + "/3.s", "the user's own");
  result = run();
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out, Script(user));

  Templates(bin);
  result = run();
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out, Script(bin));

  // A set of one's own without its 1.s is passed over, and the command says
  // so beside the script, which comes from the examples.
  const std::string examples = fs::path(installed).lexically_normal().string();
  for (const char* name : {"1.s", "2.s", "3.s", "4.s"}) fs::remove(bin + "/" + name);
  fs::remove(user + "/1.s");
  result = run();
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out, Script(installed));
  EXPECT_EQ(result.err, "cubegen-cli: " + user +
                            "/2.s: warning: not read (nor 3.s, 4.s): your own set holds no 1.s; "
                            "the templates come from " +
                            examples + " (the installed examples)\n");

  Templates(bin);
  for (const std::string& folder : {bin, installed}) fs::remove(folder + "/1.s");
  result = run();
  EXPECT_EQ(result.exit, 2);
  const std::string fromBin = " holds no 1.s; the templates come from " + bin +
                              " (beside the program; no folder holds a 1.s)\n";
  EXPECT_EQ(result.err,
            "cubegen-cli: " + user + "/2.s: warning: not read (nor 3.s, 4.s): your own set" +
                fromBin + "cubegen-cli: " + examples +
                "/2.s: warning: not read (nor 3.s, 4.s): the installed examples" + fromBin +
                "cubegen-cli: Cannot open file " + bin + "/1.s: No such file or directory.\n");
}

// --where counts: the lines of the templates in the test's folder (1.s of
// 2 lines, 2.s of 1, 3.s of none, 4.s of 2) between the generated blocks.
TEST_F(CliTest, WhereTellsWhereEachLineComesFrom) {
  Result result = Run({"-t", templates_, "--where", "1-3", "--wh=573", "--where", "2599-2602",
                       "--where=2653", "--where", "4350"});
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out,
            "1: 1.s:1\n"
            "2: 1.s:2\n"
            "3: generated (centres, cube 1)\n"
            "573: 2.s:1\n"
            "2599: generated (empty line before 3.s)\n"
            "2600: 4.s:1 (cube 1)\n"
            "2601: 4.s:2 (cube 1)\n"
            "2602: 4.s:1 (cube 2)\n"
            "2653: 4.s:2 (cube 27)\n"
            "4350: generated (handler ButtonZMinusCCW_press)\n");
  EXPECT_EQ(result.err, "");

  // The script has 4350 lines: a line past them is told before any line.
  result = Run({"-t", templates_, "--where", "5", "--where", "4340-4351"});
  EXPECT_EQ(result.exit, 2);
  EXPECT_EQ(result.err,
            "cubegen-cli: Line 4351 is past the end of the script, which has 4350 lines.\n");
  EXPECT_EQ(result.out, "");

  for (const std::string bad : {"0", "3-2", "x", "1-", "-4", "+5", "1-2-3"}) {
    result = Run({"-t", templates_, "--where", bad});
    EXPECT_EQ(result.exit, 2) << bad;
    EXPECT_EQ(result.err, "cubegen-cli: Option --where takes a line number or a range N-M, not " +
                              bad + "; see --help.\n");
  }

  fs::remove(templates_ + "/2.s");
  result = Run({"-t", templates_, "--where", "1"});
  EXPECT_EQ(result.exit, 2);
  EXPECT_EQ(result.err,
            "cubegen-cli: Cannot open file " + templates_ + "/2.s: No such file or directory.\n");
  EXPECT_EQ(result.out, "");
}

// --init copies the examples of the installation the program belongs to,
// and never writes over a set.
TEST_F(CliTest, InitStartsASetFromTheInstalledExamples) {
  const std::string bin = dir_ + "/prefix/bin";
  const std::string examples = bin + "/" + CUBEGEN_INSTALLED_TEMPLATES;
  fs::create_directories(bin);
  fs::copy_file(CUBEGEN_CLI, bin + "/cubegen-cli");
  const std::string program = bin + "/cubegen-cli";

  // No examples installed: nothing is made.
  Result result = Run({"--init", "set"}, program, dir_);
  EXPECT_EQ(result.exit, 2);
  EXPECT_EQ(result.err, "cubegen-cli: Cannot open file " +
                            fs::path(examples).lexically_normal().string() +
                            "/1.s: No such file or directory.\n");
  EXPECT_FALSE(fs::exists(dir_ + "/set"));

  fs::create_directories(examples);
  testing::WriteTemplates(examples, "one\r\n", "two\rlone CR", "", std::string("c1\0x", 4));
  const std::string set = dir_ + "/my set/new";
  result = Run({"--init", "my set/new"}, program, dir_);
  EXPECT_EQ(result.exit, 0) << result.err;
  const std::string installed = fs::path(examples).lexically_normal().string();
  EXPECT_EQ(result.out, "Started a template set in " + set + ": 1.s to 4.s from " + installed +
                            ".\nEdit them, then check them and write the script:\n"
                            "  cubegen-cli --check -t '" +
                            set +
                            "'\n"
                            "  cubegen-cli -t '" +
                            set + "' -o script.s\n");
  for (const char* name : {"1.s", "2.s", "3.s", "4.s"}) {
    EXPECT_EQ(ReadBytes(set + "/" + name), ReadBytes(examples + "/" + name)) << name;
  }

  // A folder that holds any of the four keeps what it holds.
  WriteBytes(set + "/2.s", "mine");
  fs::remove(set + "/1.s");
  result = Run({"--init", set}, program, dir_);
  EXPECT_EQ(result.exit, 2);
  EXPECT_EQ(result.err, "cubegen-cli: Not starting a set in " + set +
                            ": it holds 2.s, 3.s, 4.s already; nothing was changed.\n");
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(fs::exists(set + "/1.s"));
  EXPECT_EQ(ReadBytes(set + "/2.s"), "mine");

  // A dangling symlink holds the name too: the save would write through it.
  const std::string linked = dir_ + "/linked";
  fs::create_directory(linked);
  fs::create_symlink(dir_ + "/nowhere", linked + "/4.s");
  result = Run({"--init", linked}, program, dir_);
  EXPECT_EQ(result.exit, 2);
  EXPECT_FALSE(fs::exists(dir_ + "/nowhere"));

  // A file in the place of the folder.
  WriteBytes(dir_ + "/file", "");
  result = Run({"--init", "file/set"}, program, dir_);
  EXPECT_EQ(result.exit, 2);
  EXPECT_EQ(result.err,
            "cubegen-cli: Cannot create folder " + dir_ + "/file: A file has that name.\n");
}

}  // namespace
}  // namespace cubegen
