// The safe write on Windows: replacing, refusing, and failing without losing
// the old file or leaving a temporary one.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/safe_file.h"
#include "platform/system_reason.h"
#include "test_util.h"

namespace cubegen {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using namespace std::string_literals;

// Bytes that a text-mode or converting write would change.
const std::string kNewBytes = "line 1\r\nline\0 2\n\r\xFF\xFE end"s;

class SafeFileTest : public testing::TempDirTest {
 protected:
  void TearDown() override {
    // A read-only file cannot be removed until it is writable again.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add);
    }
    TempDirTest::TearDown();
  }

  // The names in a folder, sorted: a temporary file left behind shows here.
  static std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SafeFileTest, ReplacesAFileAndCreatesANewOne) {
  testing::WriteBytes(Path("script.txt"), "old content, longer than the new one by far .......");
  WriteFileAtomically(Path("script.txt"), kNewBytes);
  WriteFileAtomically(Path("new.txt"), kNewBytes);
  WriteFileAtomically(Path("empty.txt"), "");
  EXPECT_EQ(testing::ReadBytes(Path("script.txt")), kNewBytes);
  EXPECT_EQ(testing::ReadBytes(Path("new.txt")), kNewBytes);
  EXPECT_TRUE(fs::is_empty(Path("empty.txt")));
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"empty.txt", "new.txt", "script.txt"}));
}

TEST_F(SafeFileTest, RefusedTargetsLeaveEverythingAsItWas) {
  testing::WriteBytes(Path("readonly"), "keep 1");
  fs::permissions(Path("readonly"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  testing::WriteBytes(Path("plain"), "keep 2");
  fs::create_directory(Path("folder"));
  const std::vector<std::string> before = Names(dir_);

  // The reasons the system gives, or would give, for each ("": some reason).
  const std::pair<std::string, std::string> refused[] = {
      {Path("readonly"), SystemReason(ERROR_ACCESS_DENIED)},
      {Path("folder"), SystemReason(ERROR_ACCESS_DENIED)},
      {Path("missing\\file"), SystemReason(ERROR_PATH_NOT_FOUND)},
      {Path("plain\\file"), SystemReason(ERROR_PATH_NOT_FOUND)},
      {Path("folder") + "\\", SystemReason(ERROR_ACCESS_DENIED)},
      {"NUL", kNotRegularFile},
      {"CON", ""},  // a console is refused; without one (Wine's) it fails to open
      {"", SystemReason(ERROR_PATH_NOT_FOUND)},
  };
  for (const auto& [path, reason] : refused) {
    const std::string outcome = Outcome([&] { WriteFileAtomically(path, kNewBytes); });
    const std::string message = "create: Cannot create file " + path + ": ";
    if (reason.empty()) {
      EXPECT_GT(outcome.size(), message.size()) << outcome;  // with some reason
      EXPECT_EQ(outcome.substr(0, message.size()), message);
    } else {
      EXPECT_EQ(outcome, message + reason);
    }
  }
  EXPECT_EQ(Names(dir_), before);
  EXPECT_TRUE(fs::is_empty(Path("folder")));
  EXPECT_EQ(testing::ReadBytes(Path("readonly")), "keep 1");
  EXPECT_EQ(testing::ReadBytes(Path("plain")), "keep 2");
}

TEST_F(SafeFileTest, FailedProducerLeavesTheOldFileAndNoTemporaryOne) {
  testing::WriteBytes(Path("script.txt"), "keep");
  const struct {
    std::uint64_t size;
    std::function<void(ByteWriter&)> produce;
    std::string outcome;
  } cases[] = {
      {10, [](ByteWriter& out) { out.Write("short"); }, "write: Stream write error"},
      {2, [](ByteWriter& out) { out.Write("too long"); }, "write: Stream write error"},
      {8,
       [](ByteWriter& out) {
         out.Write("half");
         throw std::runtime_error("producer failed");
       },
       "other: producer failed"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Outcome([&] { WriteFileAtomically(Path("script.txt"), c.size, c.produce); }),
              c.outcome);
    EXPECT_EQ(testing::ReadBytes(Path("script.txt")), "keep");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"script.txt"});
  }
  // Pieces of any size add up.
  WriteFileAtomically(Path("script.txt"), 6, [](ByteWriter& out) {
    out.Write("ab");
    out.Write("");
    out.Write("cdef");
  });
  EXPECT_EQ(testing::ReadBytes(Path("script.txt")), "abcdef");
}

TEST_F(SafeFileTest, WritesIntoAnyUnicodeFolder) {
  const std::string folder = dir_ + "\\W\xC3\xBCrfel \xE7\xAB\x8B\xE6\x96\xB9 \xF0\x9F\x98\x80";
  const fs::path wide(std::u8string(folder.begin(), folder.end()));
  ASSERT_TRUE(fs::create_directory(wide));
  WriteFileAtomically(folder + "\\script.txt", "old");
  WriteFileAtomically(folder + "\\script.txt", "one\r\ntwo\r\n");
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(wide)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<fs::path>{"script.txt"});
  std::ifstream saved(wide / "script.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "one\r\ntwo\r\n");
}

}  // namespace
}  // namespace cubegen
