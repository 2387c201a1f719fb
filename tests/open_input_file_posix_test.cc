// Reading templates from what a POSIX system can put at a path besides a
// regular file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/errors.h"
#include "core/tstrings.h"
#include "generator/template_file.h"
#include "platform/open_input_file.h"
#include "test_util.h"

namespace cubegen {
namespace {

using SpecialFileTest = testing::TempDirTest;

TEST_F(SpecialFileTest, OnlyRegularFilesAreReadAndSymlinksAreFollowed) {
  TStrings list;
  list.SetText("kept");
  // Only regular files are read: a FIFO would hold the reader until some
  // writer came, a device could feed it forever.
  testing::Watchdog watchdog(20);
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", Path("socket").c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::symlink(Path("fifo").c_str(), Path("to-fifo").c_str()), 0);
  // The system's reason where it refuses (a socket cannot be opened at
  // all), the tool's own where it does.
  const std::pair<std::string, std::string> cases[] = {
      {Path("fifo"), "Not a regular file"},
      {Path("socket"), "No such device or address"},
      {Path("to-fifo"), "Not a regular file"},
      {"/dev/zero", "Not a regular file"},
      {dir_, "Is a directory"},
      {Path("missing"), "No such file or directory"},
      {Path("fifo/1.s"), "Not a directory"},
  };
  for (const auto& [path, reason] : cases) testing::ExpectLoadRefused(list, path, reason);
  ::close(sock);
  // A symlink to a regular file is followed.
  testing::WriteBytes(Path("real.s"), "via link");
  ASSERT_EQ(::symlink(Path("real.s").c_str(), Path("link.s").c_str()), 0);
  LoadTemplate(list, Path("link.s"), OpenInputFile);
  EXPECT_EQ(list.Text(), "via link\r\n");
}

// A template cut short, grown or rewritten while it is read is refused: the
// bytes read may be neither its old content nor its new. The file changes
// between the open and the read, by construction.
TEST_F(SpecialFileTest, AFileThatChangesWhileItIsReadIsRefused) {
  const std::string path = Path("4.s");
  const std::pair<std::string, std::function<void()>> changes[] = {
      {"cut short", [&] { ASSERT_EQ(::truncate(path.c_str(), 10), 0); }},
      {"grown", [&] { std::ofstream(path, std::ios::app) << "more"; }},
      {"rewritten",
       [&] {
         const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 100, 0}};
         std::ofstream(path, std::ios::in | std::ios::out) << "X";
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    testing::WriteBytes(path, std::string(100000, 'x'));
    const std::unique_ptr<InputFile> file = OpenInputFile(path);
    change();
    TStrings list;
    list.SetText("kept");
    try {
      list.LoadFrom(*file);
      ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.what(), "Cannot open file " + path);
      EXPECT_EQ(e.reason(), kChangedWhileRead);
    }
    EXPECT_EQ(list.Text(), "kept\r\n");
  }
  // Unchanged, it is read whole.
  TStrings list;
  list.LoadFrom(*OpenInputFile(path));
  EXPECT_FALSE(list.Text().empty());
}

}  // namespace
}  // namespace cubegen
