// The folder watch of either system, on real folders: every way an entry
// changes is told by name, the folder's own end is told, and a folder that
// cannot be watched is refused. A change is made before the Wait that must
// report it, so the system has it queued (or, under Wine, on its way):
// each check waits until the name comes, bounded only against a hang.

#include "platform/folder_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "test_util.h"

namespace cubegen {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class FolderWatchTest : public testing::TempDirTest {
 protected:
  // Waits for changes until `name` is among them, and returns them all.
  FolderChanges Until(FolderWatch& watch, const std::string& name) {
    FolderChanges all;
    for (int wait = 0; wait < 20; ++wait) {
      const FolderChanges changes = watch.Wait(milliseconds(1000));
      all.names.insert(all.names.end(), changes.names.begin(), changes.names.end());
      all.lost |= changes.lost;
      all.gone |= changes.gone;
      if (std::ranges::find(all.names, name) != all.names.end()) break;
    }
    return all;
  }

  static bool Has(const FolderChanges& changes, const std::string& name) {
    return std::ranges::find(changes.names, name) != changes.names.end();
  }
};

TEST_F(FolderWatchTest, TellsEachChangedEntryByName) {
  testing::WriteBytes(Path("1.s"), "old");
  testing::WriteBytes(Path("4.s"), "old");
  const auto watch = WatchFolder(dir_);
  EXPECT_TRUE(watch->Wait(milliseconds(0)).Empty());

  const struct {
    const char* what;
    std::string name;
    std::function<void()> change;
  } cases[] = {
      {"a new file", "2.s", [&] { testing::WriteBytes(Path("2.s"), "new"); }},
      {"written in place", "1.s", [&] { testing::WriteBytes(Path("1.s"), "new"); }},
      {"replaced by a rename, as editors save", "4.s",
       [&] {
         testing::WriteBytes(Path("4.s.new"), "new");
         fs::rename(Path("4.s.new"), Path("4.s"));
       }},
      {"removed", "2.s", [&] { fs::remove(Path("2.s")); }},
      {"renamed away", "1.s", [&] { fs::rename(Path("1.s"), Path("1.s.old")); }},
      {"a name beyond ASCII", "W\xC3\xBCrfel.s",
       [&] { std::ofstream(fs::path(dir_) / fs::path(u8"W\u00fcrfel.s")) << "x"; }},
  };
  for (const auto& c : cases) {
    c.change();
    const FolderChanges changes = Until(*watch, c.name);
    EXPECT_TRUE(Has(changes, c.name)) << c.what;
    EXPECT_FALSE(changes.gone) << c.what;
  }
}

TEST_F(FolderWatchTest, TellsNothingOfASubfolder) {
  fs::create_directory(Path("sub"));
  const auto watch = WatchFolder(dir_);
  testing::WriteBytes(Path("sub/1.s"), "x");
  testing::WriteBytes(Path("mark"), "x");
  const FolderChanges changes = Until(*watch, "mark");
  EXPECT_FALSE(Has(changes, "1.s"));
  EXPECT_FALSE(Has(changes, "sub/1.s"));
}

// Windows keeps a watched folder that is removed until the watch lets go of
// it, and Wine then tells the watch nothing: POSIX only.
#ifndef _WIN32
TEST_F(FolderWatchTest, TellsTheFolderIsGone) {
  const std::string folder = Path("set");
  fs::create_directory(folder);
  const auto watch = WatchFolder(folder);
  fs::remove(folder);
  FolderChanges changes;
  for (int wait = 0; wait < 20 && !changes.gone; ++wait) changes = watch->Wait(milliseconds(1000));
  EXPECT_TRUE(changes.gone);
}
#endif

TEST_F(FolderWatchTest, RefusesWhatIsNoFolder) {
  testing::WriteBytes(Path("file"), "x");
  for (const std::string& path : {Path("missing"), Path("file")}) {
    try {
      WatchFolder(path);
      ADD_FAILURE() << path;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot watch folder " + path);
      EXPECT_NE(e.reason(), "") << path;
    }
  }
}

}  // namespace
}  // namespace cubegen
