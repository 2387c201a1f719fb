// The safe write on Windows: replacing, refusing, and failing without losing
// the old file or leaving a temporary one.

#include <windows.h>

#include <gtest/gtest.h>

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
#include "platform/wide_windows.h"
#include "test_util.h"

namespace cubegen {
namespace {

namespace fs = std::filesystem;
using testing::Names;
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
  testing::WriteBytes(Path("t.s"), "keep 3");
  fs::create_directory(Path("folder"));
  const std::vector<std::string> before = Names(dir_);

  // The reasons the system gives, or would give, for each ("": some reason).
  const std::pair<std::string, std::string> refused[] = {
      {Path("readonly"), SystemReason(ERROR_ACCESS_DENIED)},
      {Path("folder"), SystemReason(ERROR_ACCESS_DENIED)},
      {Path("missing\\file"), Path("missing") + ": " + SystemReason(ERROR_PATH_NOT_FOUND)},
      {Path("plain\\file"), Path("plain") + ": " + SystemReason(ERROR_PATH_NOT_FOUND)},
      {Path("folder") + "\\", SystemReason(ERROR_ACCESS_DENIED)},
      // The script would go to a device, and no file would be made.
      {"CON", "the name is that of a device"},
      {Path("nul.s"), "the name is that of a device"},
      {Path("COM1.txt"), "the name is that of a device"},
      {Path("aux"), "the name is that of a device"},
      {Path("Lpt9 .txt"), "the name is that of a device"},
      // The system would drop the ending and replace t.s.
      {Path("t.s."), "a name cannot end in a dot or a space"},
      {Path("t.s "), "a name cannot end in a dot or a space"},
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
  EXPECT_EQ(testing::ReadBytes(Path("t.s")), "keep 3");
}

// A file that another program holds open for itself alone is said to be
// in use, and keeps its content.
TEST_F(SafeFileTest, AFileInUseByAnotherProgramIsReportedSo) {
  const std::string path = Path("held.txt");
  testing::WriteBytes(path, "old");
  const HANDLE held = ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Outcome([&] { WriteFileAtomically(path, kNewBytes); }),
            "create: Cannot create file " + path + ": it is in use by another program");
  ::CloseHandle(held);
  EXPECT_EQ(testing::ReadBytes(path), "old");
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"held.txt"});
}

// A replaced file keeps its attributes and its other names; the temporary
// file is hidden for as long as it exists; a device is written through.
TEST_F(SafeFileTest, KeepsAttributesAndNamesAndHidesTheTemporaryFile) {
  const std::string path = Path("script.txt");
  const std::wstring wide = SystemPath(path);
  testing::WriteBytes(path, "old");
  constexpr DWORD kAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), kAttributes));
  DWORD temporary = 0;  // the attributes of the temporary file, seen while it is written
  WriteFileAtomically(path, 3, [&](ByteWriter& out) {
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename().string().starts_with(".script.txt.cubegen-")) {
        temporary = ::GetFileAttributesW(entry.path().c_str());
      }
    }
    out.Write("new");
  });
  EXPECT_NE(temporary & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(::GetFileAttributesW(wide.c_str()) & (kAttributes | FILE_ATTRIBUTE_READONLY),
            kAttributes);
  EXPECT_EQ(testing::ReadBytes(path), "new");

  // A new file is not hidden; a second name sees the new text.
  WriteFileAtomically(Path("new.txt"), "fresh");
  EXPECT_EQ(::GetFileAttributesW(SystemPath(Path("new.txt")).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  ASSERT_TRUE(::CreateHardLinkW(SystemPath(Path("second.txt")).c_str(),
                                SystemPath(Path("new.txt")).c_str(), nullptr));
  WriteFileAtomically(Path("new.txt"), kNewBytes);
  EXPECT_EQ(testing::ReadBytes(Path("second.txt")), kNewBytes);
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"new.txt", "script.txt", "second.txt"}));

  EXPECT_EQ(Outcome([&] { WriteFileAtomically("NUL", kNewBytes); }), "ok");
}

// A temporary file that a killed save left is removed by the next save of
// the same file; one that a live save holds open stays.
TEST_F(SafeFileTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const std::string path = Path("script.txt");
  testing::WriteBytes(path, "old");
  testing::WriteBytes(Path(".script.txt.cubegen-Left00"), "left by a killed save");
  testing::WriteBytes(Path(".script.txt.cubegen-Live00"), "written by a live save");
  const HANDLE live = ::CreateFileW(SystemPath(Path(".script.txt.cubegen-Live00")).c_str(),
                                    GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(live, INVALID_HANDLE_VALUE);
  WriteFileAtomically(path, kNewBytes);
  ::CloseHandle(live);
  EXPECT_EQ(testing::ReadBytes(path), kNewBytes);
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{".script.txt.cubegen-Live00", "script.txt"}));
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
