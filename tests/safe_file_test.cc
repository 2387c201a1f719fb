// The save's sequence on either system, with a fault injected at each of
// the system's steps: the old content stays (or is put back), nothing the
// save made is left, and the failure names the file and tells the truth
// about where the old content is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/path.h"
#include "platform/safe_file_steps.h"
#include "test_util.h"

namespace cubegen::save {
namespace {

namespace fs = std::filesystem;
using testing::Names;
using testing::Outcome;

constexpr char kFault[] = "injected fault";

// A file whose writes fail once it has taken `room` bytes, as a full disk
// fails them (after the first failure again, or not), or whose sync or
// close fails.
class FaultyFile : public File {
 public:
  struct Faults {
    std::uint64_t room = -1;
    bool syncFails = false;
    bool closeFails = false;
    bool failsOnce = false;
  };
  FaultyFile(std::unique_ptr<File> file, Faults faults) : file_(std::move(file)), faults_(faults) {
    locked = file_->locked;
  }

  std::size_t Read(char* buffer, std::size_t size) override { return file_->Read(buffer, size); }
  void Rewind() override { file_->Rewind(); }
  void Sync() override {
    if (faults_.syncFails) throw EWriteError(kFault);
    file_->Sync();
  }
  void Close() override {
    file_->Close();
    if (std::exchange(faults_.closeFails, false)) throw EWriteError(kFault);
  }

  File& inner() { return *file_; }

 protected:
  std::size_t Put(std::string_view bytes) override {
    const std::uint64_t left = faults_.room - std::min(faults_.room, file_->written());
    if (left == 0) {
      if (faults_.failsOnce) faults_.room = -1;
      throw EWriteError(kFault);
    }
    bytes = bytes.substr(0, left);
    file_->Write(bytes);
    return bytes.size();
  }
  void Truncate() override { file_->Empty(); }

 private:
  std::unique_ptr<File> file_;
  Faults faults_;
};

// Where a fault goes: which step refuses, or which file's writes fail.
enum class Fault {
  kNone,
  kCreateTemporary,  // the folder takes no new file
  kCarryOver,        // the old file's owner or attributes cannot be given
  kFinishCarryOver,
  kReplace,         // the folder takes no rename
  kTemporaryWrite,  // the disk fills while the temporary file is written
  kTemporarySync,
  kNoLocks,        // a file system that takes no locks
  kRecoveryCopy,   // no room for the copy of the old content
  kInPlaceWrite,   // the disk fills while the file is written in place
  kInPlaceWrites,  // ... and again while the old content is put back
  kInPlaceClose,   // the system reports a failed write at the close, after the sync
  kCopyRemoval,    // the copy of the old content cannot be removed
};

// The system's own steps, but for the one that `fault` makes fail.
class FaultySteps : public System {
 public:
  FaultySteps(Fault fault, bool inPlaceMayHelp) : fault_(fault), inPlaceMayHelp_(inPlaceMayHelp) {}

  Target Look(const std::string& path) override { return real_.Look(path); }
  Identity Identify(const std::string& path) override { return real_.Identify(path); }
  std::string Words(Refusal refusal) override { return real_.Words(refusal); }
  std::unique_ptr<File> OpenStream(const Target& target,
                                   std::chrono::milliseconds patience) override {
    return real_.OpenStream(target, patience);
  }
  Step Create(const std::string& path, Made made, std::unique_ptr<File>& file) override {
    if (made == Made::kCopy) {
      if (fault_ == Fault::kRecoveryCopy) return Refused();
      return real_.Create(path, made, file);
    }
    // The faults of writing in place come after a refused rename route.
    if (fault_ == Fault::kCreateTemporary || fault_ >= Fault::kRecoveryCopy) return Refused();
    const Step step = real_.Create(path, made, file);
    if (!step.done) return step;
    FaultyFile::Faults faults;
    faults.room = fault_ == Fault::kTemporaryWrite ? 5 : -1;
    faults.syncFails = fault_ == Fault::kTemporarySync;
    file = std::make_unique<FaultyFile>(std::move(file), faults);
    if (fault_ == Fault::kNoLocks) file->locked = false;
    return step;
  }
  bool MakePrivateFolder(const std::string& path) override { return real_.MakePrivateFolder(path); }
  void RemoveLeftovers(const Target& target) override { real_.RemoveLeftovers(target); }
  std::string LeftoverCopy(const Target& target) override { return real_.LeftoverCopy(target); }
  Step CarryOver(const Target& target, File& temp) override {
    return fault_ == Fault::kCarryOver ? Refused() : real_.CarryOver(target, Inner(temp));
  }
  Step FinishCarryOver(const Target& target, File& temp) override {
    return fault_ == Fault::kFinishCarryOver ? Refused()
                                             : real_.FinishCarryOver(target, Inner(temp));
  }
  Step Replace(File& temp, const std::string& tempPath, const Target& target) override {
    if (beforeReplace) beforeReplace();
    return fault_ == Fault::kReplace ? Refused() : real_.Replace(Inner(temp), tempPath, target);
  }
  void SyncFolder(const Target& target) override { real_.SyncFolder(target); }
  std::string Remove(const std::string& path) override {
    if (fault_ == Fault::kCopyRemoval && path.find("recovery") != std::string::npos) {
      real_.Keep(path);
      return kFault;
    }
    return real_.Remove(path);
  }
  void Keep(const std::string& path) override { real_.Keep(path); }
  std::unique_ptr<File> OpenInPlace(const Target& target) override {
    inPlace_ = true;
    std::unique_ptr<File> file = real_.OpenInPlace(target);
    FaultyFile::Faults faults;
    // A first write that fails part way; the put-back fails too, or not.
    if (fault_ == Fault::kInPlaceWrite || fault_ == Fault::kInPlaceWrites) {
      faults.room = fault_ == Fault::kInPlaceWrite ? 5 : 0;
      faults.failsOnce = fault_ == Fault::kInPlaceWrite;
    }
    faults.closeFails = fault_ == Fault::kInPlaceClose;
    return std::make_unique<FaultyFile>(std::move(file), faults);
  }
  Step Lock(File& file, std::chrono::milliseconds patience) override {
    const Step step = real_.Lock(Inner(file), patience);
    file.locked = Inner(file).locked;
    return step;
  }
  std::unique_ptr<HeldSignals> HoldSignals() override { return real_.HoldSignals(); }
  std::unique_ptr<File> OpenToRead(const std::string& path) override {
    return real_.OpenToRead(path);
  }

  bool wroteInPlace() const { return inPlace_; }

  /// Runs just before the replacement: another save gets in between.
  std::function<void()> beforeReplace;

 private:
  Step Refused() const { return Step::Failed(kFault, inPlaceMayHelp_); }
  // The real steps take the real system's file, not its faulty wrapper.
  static File& Inner(File& file) {
    auto* faulty = dynamic_cast<FaultyFile*>(&file);
    return faulty ? faulty->inner() : file;
  }

  System& real_ = SystemSteps();
  Fault fault_;
  bool inPlaceMayHelp_;
  bool inPlace_ = false;
};

// The files saved live in files/; the user's cache folder is cache/, for
// the copies of old content that find no room beside their file.
class SaveStepsTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directory(Path("files"));
#ifdef _WIN32
    ::_putenv_s("LOCALAPPDATA", Path("cache").c_str());
#else
    ::setenv("XDG_CACHE_HOME", Path("cache").c_str(), 1);
#endif
  }
};

TEST_F(SaveStepsTest, EveryStepThatFailsLeavesTheOldContentOrGivesWayToWritingInPlace) {
  const std::string path = Path("files/script.s");
  const std::string kept = "old content";
  const std::string fresh = "new content, longer than the old";
  const std::string created = "create: Cannot create file " + path + ": " + kFault;
  const std::string writeFailed = "write: Stream write error: " + path + ": " + kFault;
  const struct {
    Fault fault;
    bool inPlaceMayHelp;
    std::string outcome;
    bool inPlace;  // whether the file was opened to be written in place
  } cases[] = {
      {Fault::kNone, false, "ok", false},
      {Fault::kCreateTemporary, false,
       "create: Cannot create file " + path + ": " + Path("files") + ": " + kFault, false},
      {Fault::kCreateTemporary, true, "ok", true},
      {Fault::kCarryOver, true, "ok", true},
      {Fault::kFinishCarryOver, true, "ok", true},
      {Fault::kReplace, false, created, false},
      {Fault::kReplace, true, "ok", true},
      {Fault::kTemporaryWrite, false, writeFailed, false},
      {Fault::kTemporarySync, false, writeFailed, false},
      {Fault::kNoLocks, false, "ok", false},
      // Each folder tried is named, with its reason.
      {Fault::kRecoveryCopy, true,
       "create: Cannot create file " + path +
           ": no copy of its content could be kept: " + Path("files") + ": " + kFault + "; " +
           JoinPath(Path("cache"), "cubegen") + ": " + kFault,
       true},
      {Fault::kInPlaceWrite, true, writeFailed + "; the old content is back in place", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    testing::WriteBytes(path, kept);
    FaultySteps steps(c.fault, c.inPlaceMayHelp);
    EXPECT_EQ(Outcome([&] {
                Save(steps, path, fresh.size(), [&](ByteWriter& out) { out.Write(fresh); });
              }),
              c.outcome);
    EXPECT_EQ(steps.wroteInPlace(), c.inPlace);
    EXPECT_EQ(testing::ReadBytes(path), c.outcome == "ok" ? fresh : kept);
    EXPECT_EQ(Names(Path("files")), std::vector<std::string>{"script.s"});
  }
}

// Where the old content is not back in place, it stays in the recovery
// copy, which the message names, and the next save refuses to go on until
// the user has dealt with it.
TEST_F(SaveStepsTest, AnOldContentNotPutBackStaysInTheCopyTheMessagesName) {
  const std::string path = Path("files/script.s");
  const struct {
    Fault fault;
    std::string says;     // after the path and the fault
    std::string content;  // of the file afterwards
  } cases[] = {
      {Fault::kInPlaceWrites, "; the old content is kept in ", ""},
      {Fault::kInPlaceClose, "; the file holds the new content; the old content is kept in ",
       "new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    fs::remove_all(Path("files"));
    fs::create_directory(Path("files"));
    testing::WriteBytes(path, "old content");
    FaultySteps steps(c.fault, true);
    const std::string outcome =
        Outcome([&] { Save(steps, path, 3, [](ByteWriter& out) { out.Write("new"); }); });
    const std::string prefix = "write: Stream write error: " + path + ": " + kFault + c.says;
    ASSERT_EQ(outcome.substr(0, prefix.size()), prefix);
    const std::string copy = outcome.substr(prefix.size());
    EXPECT_EQ(testing::ReadBytes(copy), "old content");
    EXPECT_EQ(fs::path(copy).parent_path(), fs::path(Path("files")));
    EXPECT_EQ(testing::ReadBytes(path), c.content);
    EXPECT_EQ(Names(Path("files")).size(), 2u);

    FaultySteps again(Fault::kNone, false);
    EXPECT_EQ(Outcome([&] { Save(again, path, 3, [](ByteWriter& out) { out.Write("new"); }); }),
              "create: Cannot create file " + path +
                  ": a save of it was cut short, and its old content is kept in " + copy +
                  "; remove that copy to save it again");
    EXPECT_EQ(testing::ReadBytes(copy), "old content");
  }
}

// A copy of the old content that cannot be removed after a good save is
// reported; the script is saved.
TEST_F(SaveStepsTest, ACopyThatCannotBeRemovedIsReported) {
  const std::string path = Path("files/script.s");
  testing::WriteBytes(path, "old content");
  FaultySteps steps(Fault::kCopyRemoval, true);
  EXPECT_EQ(
      Outcome([&] { Save(steps, path, 3, [](ByteWriter& out) { out.Write("new"); }); }),
      "write: Stream write error: " + path +
          ": the script is saved, but the copy of its old content could not be removed: " + kFault);
  EXPECT_EQ(testing::ReadBytes(path), "new");
}

// A temporary file that a killed save left is swept by the next save; not
// where locks fail, since no lock then tells it from a live save's.
TEST_F(SaveStepsTest, LeftoversAreSweptOnlyWhereLocksTellThemApart) {
  const std::string path = Path("files/script.s");
  const std::string leftover = Path("files/.script.s.cubegen-Left00");
  for (const Fault fault : {Fault::kNone, Fault::kNoLocks}) {
    testing::WriteBytes(path, "old");
    testing::WriteBytes(leftover, "half");
    FaultySteps steps(fault, false);
    EXPECT_EQ(Outcome([&] { Save(steps, path, 3, [](ByteWriter& out) { out.Write("new"); }); }),
              "ok");
    const std::vector<std::string> swept = {"script.s"};
    const std::vector<std::string> kept = {".script.s.cubegen-Left00", "script.s"};
    EXPECT_EQ(Names(Path("files")), fault == Fault::kNone ? swept : kept);
  }
}

// A save that runs while another is about to rename its temporary file
// (by construction: from inside the first save's last step) takes that file
// for no leftover: both saves succeed, and the last to rename wins.
TEST_F(SaveStepsTest, AnotherSaveMeanwhileTakesNoLiveTemporaryFile) {
  const std::string path = Path("files/script.s");
  testing::WriteBytes(path, "old");
  FaultySteps steps(Fault::kNone, false);
  std::string meanwhile;
  steps.beforeReplace = [&] {
    meanwhile = Outcome(
        [&] { Save(SystemSteps(), path, 6, [](ByteWriter& out) { out.Write("second"); }); });
  };
  EXPECT_EQ(Outcome([&] { Save(steps, path, 5, [](ByteWriter& out) { out.Write("first"); }); }),
            "ok");
  EXPECT_EQ(meanwhile, "ok");
  EXPECT_EQ(testing::ReadBytes(path), "first");
  EXPECT_EQ(Names(Path("files")), std::vector<std::string>{"script.s"});
}

// A producer that fails, or writes other than it promised, fails the save
// on either route, and the old content stays.
TEST_F(SaveStepsTest, AProducerThatFailsLeavesTheOldContentOnEitherRoute) {
  const std::string path = Path("files/script.s");
  const struct {
    std::uint64_t size;
    RepeatableProducer produce;
    std::string outcome;
  } cases[] = {
      {10, [](ByteWriter& out) { out.Write("short"); }, "write: Stream write error: " + path},
      {2, [](ByteWriter& out) { out.Write("too long"); }, "write: Stream write error: " + path},
      {8,
       [](ByteWriter& out) {
         out.Write("half");
         throw std::runtime_error("producer failed");
       },
       "other: producer failed"},
  };
  for (const bool inPlace : {false, true}) {
    for (const auto& c : cases) {
      testing::WriteBytes(path, "keep");
      FaultySteps steps(inPlace ? Fault::kCreateTemporary : Fault::kNone, true);
      const std::string expected = inPlace && c.outcome.starts_with("write: ")
                                       ? c.outcome + "; the old content is back in place"
                                       : c.outcome;
      EXPECT_EQ(Outcome([&] { Save(steps, path, c.size, c.produce); }), expected);
      EXPECT_EQ(testing::ReadBytes(path), "keep");
      EXPECT_EQ(Names(Path("files")), std::vector<std::string>{"script.s"});
    }
  }
}

// Neither route writes over a template the run reads, under its own name
// or another one; nothing changes.
TEST_F(SaveStepsTest, ATemplateIsNeverWrittenOver) {
  const std::string script = Path("files/4.s");
  testing::WriteBytes(script, "template");
  fs::create_hard_link(script, Path("files/other name"));
  SaveRules rules;
  rules.templates = TemplatesNotToWriteOver({Path("files/1.s"), script});
  for (const std::string& path : {script, Path("files/other name")}) {
    FaultySteps steps(Fault::kNone, false);
    const auto save = [&] {
      Save(
          steps, path, 3, [](ByteWriter& out) { out.Write("new"); }, rules);
    };
    EXPECT_EQ(Outcome(save), "create: Cannot create file " + path +
                                 ": it is the template 4.s that the script is made from");
  }
  EXPECT_EQ(testing::ReadBytes(script), "template");
  EXPECT_EQ(Names(Path("files")), (std::vector<std::string>{"4.s", "other name"}));
}

}  // namespace
}  // namespace cubegen::save
