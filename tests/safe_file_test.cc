// The save's sequence on either system, with a fault injected at each of
// the system's steps: the old content stays (or is put back), nothing the
// save made is left, and the failure names the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/safe_file_steps.h"
#include "test_util.h"

namespace cubegen::save {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;

constexpr char kFault[] = "injected fault";

// A file whose writes fail once it has taken `room` bytes, as a full disk
// fails them (after the first failure again, or not), or whose sync fails.
class FaultyFile : public File {
 public:
  FaultyFile(std::unique_ptr<File> file, std::uint64_t room, bool syncFails, bool failsOnce = false)
      : file_(std::move(file)), room_(room), syncFails_(syncFails), failsOnce_(failsOnce) {}

  std::size_t Read(char* buffer, std::size_t size) override { return file_->Read(buffer, size); }
  void Sync() override {
    if (syncFails_) throw EWriteError(kFault);
    file_->Sync();
  }
  void Close() override { file_->Close(); }

  File& inner() { return *file_; }

 protected:
  std::size_t Put(std::string_view bytes) override {
    const std::uint64_t left = room_ - std::min(room_, file_->written());
    if (left == 0) {
      if (failsOnce_) room_ = -1;
      throw EWriteError(kFault);
    }
    bytes = bytes.substr(0, left);
    file_->Write(bytes);
    return bytes.size();
  }
  void Truncate() override { file_->Empty(); }

 private:
  std::unique_ptr<File> file_;
  std::uint64_t room_;
  bool syncFails_;
  bool failsOnce_;
};

// Where a fault goes: which step refuses, or which file's writes fail.
enum class Fault {
  kNone,
  kCreateTemporary,  // the folder takes no new file
  kCarryOver,        // the old file's owner or attributes cannot be given
  kFinishCarryOver,
  kReplace,          // the folder takes no rename
  kTemporaryWrite,   // the disk fills while the temporary file is written
  kTemporarySync,
  kRecoveryCopy,     // no room for the copy of the old content
  kInPlaceWrite,     // the disk fills while the file is written in place
  kInPlaceWrites,    // ... and again while the old content is put back
};

// The system's own steps, but for the one that `fault` makes fail.
class FaultySteps : public System {
 public:
  FaultySteps(Fault fault, bool inPlaceMayHelp) : fault_(fault), inPlaceMayHelp_(inPlaceMayHelp) {}

  Target Look(const std::string& path) override { return real_.Look(path); }
  std::unique_ptr<File> OpenStream(const Target& target) override {
    return real_.OpenStream(target);
  }
  void RemoveLeftovers(const Target& target) override { real_.RemoveLeftovers(target); }
  Step CreateTemporary(const Target& target, std::unique_ptr<File>& file,
                       std::string& path) override {
    // The faults of writing in place come after a refused rename route.
    if (fault_ == Fault::kCreateTemporary || fault_ >= Fault::kRecoveryCopy) return Refused();
    const Step step = real_.CreateTemporary(target, file, path);
    if (fault_ == Fault::kTemporaryWrite || fault_ == Fault::kTemporarySync) {
      file = std::make_unique<FaultyFile>(std::move(file), fault_ == Fault::kTemporaryWrite ? 5 : -1,
                                          fault_ == Fault::kTemporarySync);
    }
    return step;
  }
  Step CarryOver(const Target& target, File& temp) override {
    return fault_ == Fault::kCarryOver ? Refused() : real_.CarryOver(target, Inner(temp));
  }
  Step FinishCarryOver(const Target& target, File& temp) override {
    return fault_ == Fault::kFinishCarryOver ? Refused() : real_.FinishCarryOver(target, Inner(temp));
  }
  Step Replace(const std::string& temp, const Target& target) override {
    return fault_ == Fault::kReplace ? Refused() : real_.Replace(temp, target);
  }
  void SyncFolder(const Target& target) override { real_.SyncFolder(target); }
  bool Remove(const std::string& path) override { return real_.Remove(path); }
  std::unique_ptr<File> OpenInPlace(const Target& target) override {
    inPlace_ = true;
    std::unique_ptr<File> file = real_.OpenInPlace(target);
    if (fault_ != Fault::kInPlaceWrite && fault_ != Fault::kInPlaceWrites) return file;
    // A first write that fails part way; the put-back fails too, or not.
    const bool once = fault_ == Fault::kInPlaceWrite;
    return std::make_unique<FaultyFile>(std::move(file), once ? 5 : 0, false, once);
  }
  std::unique_ptr<File> OpenToRead(const std::string& path) override {
    return real_.OpenToRead(path);
  }
  std::unique_ptr<File> CreateRecoveryCopy(const Target& target, std::string& path) override {
    if (fault_ == Fault::kRecoveryCopy) throw EFCreateError(target.path, kFault);
    return real_.CreateRecoveryCopy(target, path);
  }

  bool wroteInPlace() const { return inPlace_; }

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

class SaveStepsTest : public testing::TempDirTest {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SaveStepsTest, EveryStepThatFailsLeavesTheOldContentOrGivesWayToWritingInPlace) {
  const std::string path = Path("script.s");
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
      {Fault::kCreateTemporary, false, created, false},
      {Fault::kCreateTemporary, true, "ok", true},
      {Fault::kCarryOver, true, "ok", true},
      {Fault::kFinishCarryOver, true, "ok", true},
      {Fault::kReplace, false, created, false},
      {Fault::kReplace, true, "ok", true},
      {Fault::kTemporaryWrite, false, writeFailed, false},
      {Fault::kTemporarySync, false, writeFailed, false},
      {Fault::kRecoveryCopy, true,
       "create: Cannot create file " + path + ": no copy of its content could be kept: " + kFault,
       false},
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
    EXPECT_EQ(Names(), std::vector<std::string>{"script.s"});
  }
}

// When the old content cannot be put back either, it stays in the recovery
// copy, which the message names, and nothing else is left.
TEST_F(SaveStepsTest, AnOldContentThatCannotBePutBackStaysInTheCopyTheMessageNames) {
  const std::string path = Path("script.s");
  testing::WriteBytes(path, "old content");
  FaultySteps steps(Fault::kInPlaceWrites, true);
  const std::string outcome = Outcome([&] { Save(steps, path, 3, [](ByteWriter& out) { out.Write("new"); }); });
  const std::string prefix =
      "write: Stream write error: " + path + ": " + kFault + "; the old content is kept in ";
  ASSERT_EQ(outcome.substr(0, prefix.size()), prefix);
  const std::string copy = outcome.substr(prefix.size());
  EXPECT_EQ(testing::ReadBytes(copy), "old content");
  EXPECT_EQ(fs::path(copy).parent_path(), fs::path(dir_));
  EXPECT_EQ(Names().size(), 2u);
}

// A producer that fails, or writes other than it promised, fails the save
// on either route, and the old content stays.
TEST_F(SaveStepsTest, AProducerThatFailsLeavesTheOldContentOnEitherRoute) {
  const std::string path = Path("script.s");
  const struct {
    std::uint64_t size;
    std::function<void(ByteWriter&)> produce;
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
      const std::string expected =
          inPlace && c.outcome.starts_with("write: ")
              ? c.outcome + "; the old content is back in place"
              : c.outcome;
      EXPECT_EQ(Outcome([&] { Save(steps, path, c.size, c.produce); }), expected);
      EXPECT_EQ(testing::ReadBytes(path), "keep");
      EXPECT_EQ(Names(), std::vector<std::string>{"script.s"});
    }
  }
}

}  // namespace
}  // namespace cubegen::save
