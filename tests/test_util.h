#pragma once
// Small helpers shared by the test programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/input_file.h"
#include "core/tstrings.h"
#include "generator/script.h"
#include "generator/template_file.h"
#include "platform/open_input_file.h"
#include "platform/path.h"

namespace cubegen::testing {

/// Whether this build runs under AddressSanitizer. The programs a test
/// starts come from the same build, so this holds for them too.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CUBEGEN_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(CUBEGEN_ADDRESS_SANITIZER)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

/// The lines of `list`, read from its text (every line followed by CR LF).
inline std::vector<std::string> LinesOf(const TStrings& list) {
  std::vector<std::string> lines;
  const std::string& text = list.Text();
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = text.find("\r\n", from);
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

/// The number of lines of `list`.
inline int LineCount(const TStrings& list) { return static_cast<int>(LinesOf(list).size()); }

/// Lines [from, from + count) of `list`, each followed by "\n", so an
/// expected block reads as a raw string literal.
inline std::string Block(const TStrings& list, int from, int count) {
  const std::vector<std::string> lines = LinesOf(list);
  std::string out;
  for (int i = from; i < from + count; ++i) {
    out += lines[static_cast<std::size_t>(i)];
    out += '\n';
  }
  return out;
}

/// Every line of `list`, each followed by "\n".
inline std::string Block(const TStrings& list) { return Block(list, 0, LineCount(list)); }

/// The bytes of the file at `path`; empty when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// The names of what `folder` holds, sorted.
inline std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// Creates or replaces the file at `path` with `bytes`.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

/// Writes the four templates 1.s to 4.s into `folder`.
inline void WriteTemplates(const std::string& folder, const std::string& t1, const std::string& t2,
                           const std::string& t3, const std::string& t4) {
  WriteBytes(folder + "/1.s", t1);
  WriteBytes(folder + "/2.s", t2);
  WriteBytes(folder + "/3.s", t3);
  WriteBytes(folder + "/4.s", t4);
}

/// A template set held in memory, served to the generator through its
/// opener and loader as the system's files would be: the generator's logic
/// is tested on strings, and only the reading rule's own tests read files.
class MemoryTemplates {
 public:
  /// An empty set in `folder`, which need not exist.
  explicit MemoryTemplates(std::string folder = JoinPath(RootFolder(), "set"))
      : folder_(std::move(folder)) {}

  const std::string& Folder() const { return folder_; }

  /// The path of `name` in the set's folder.
  std::string Path(std::string_view name) const { return JoinPath(folder_, name); }

  /// Puts `bytes` in the set as `name`, replacing what it held.
  void Write(std::string_view name, std::string bytes) { files_[Path(name)] = std::move(bytes); }

  /// Puts the four templates 1.s to 4.s in the set.
  void Write(const std::string& t1, const std::string& t2, const std::string& t3,
             const std::string& t4) {
    Write("1.s", t1);
    Write("2.s", t2);
    Write("3.s", t3);
    Write("4.s", t4);
  }

  /// Takes `name` out of the set.
  void Remove(std::string_view name) { files_.erase(Path(name)); }

  /// Opens the template at `path`; a path the set does not hold gives
  /// EFOpenError(path) as a missing file does. The bytes must stay unchanged
  /// while they are read.
  std::unique_ptr<InputFile> Open(const std::string& path) const {
    const auto found = files_.find(path);
    if (found == files_.end()) throw EFOpenError(path, "No such file or directory");
    return std::make_unique<StringInputFile>(found->second);
  }

  TemplateOpener Opener() const {
    return [this](const std::string& path) { return Open(path); };
  }
  TemplateLoader Loader() const { return LoaderFor(Opener()); }

 private:
  // "/" or "C:\": the set's folder looks like a real one on either system.
  static std::string RootFolder() { return PathSeparator() == '/' ? "/" : "C:\\"; }

  std::string folder_;
  std::map<std::string, std::string> files_;  // by path
};

/// The system's temporary folder (/tmp, or TMPDIR) as the test program found
/// it at its start: a program may then point TMPDIR elsewhere for the code
/// under test and check what lands there.
inline const std::filesystem::path kTemporaryFolder = std::filesystem::temp_directory_path();

/// A test with a fresh folder of its own in the system's temporary folder,
/// removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new folder under a random name: creating it fails if another test
    // program took the name first.
    std::random_device seed;
    std::mt19937_64 random{(std::uint64_t{seed()} << 32) | seed()};
    for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
      const std::filesystem::path dir =
          kTemporaryFolder / ("cubegen_test." + std::to_string(random()));
      if (std::filesystem::create_directory(dir)) dir_ = dir.string();
    }
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  /// The path of `name` in the test's folder, joined by the system's separator.
  std::string Path(const std::string& name) const {
    return (std::filesystem::path(dir_) / name).string();
  }

  std::string dir_;
};

/// Ends the test program if the scope is not left within `seconds`: a read
/// that blocks or runs away then fails the suite instead of hanging it.
class Watchdog {
 public:
  explicit Watchdog(unsigned seconds)
      : thread_([this, seconds] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return left_; })) {
            std::fputs("watchdog: the test did not finish in time\n", stderr);
            std::_Exit(124);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      left_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool left_ = false;
  std::thread thread_;  // last: it starts once the members it waits on exist
};

/// What a write did: "ok", or the kind and message of the error it raised,
/// then ": " and its reason when it has one.
inline std::string Outcome(const std::function<void()>& write) {
  const auto shown = [](const char* kind, const std::exception& e) {
    const std::string reason = ReasonOf(e);
    return kind + std::string(e.what()) + (reason.empty() ? "" : ": " + reason);
  };
  try {
    write();
    return "ok";
  } catch (const EFCreateError& e) {
    return shown("create: ", e);
  } catch (const EPipeClosed& e) {
    return shown("pipe: ", e);
  } catch (const EWriteError& e) {
    return shown("write: ", e);
  } catch (const std::exception& e) {
    return shown("other: ", e);
  }
}

/// Loading `path` into `list` must fail with "Cannot open file PATH" and
/// `reason` (when `reason` is empty: some reason), and leave the list as it
/// was.
inline void ExpectLoadRefused(TStrings& list, const std::string& path,
                              const std::string& reason = {}) {
  const std::string before = list.Text();
  try {
    LoadTemplate(list, path, OpenInputFile);
    ADD_FAILURE() << "no error for " << path;
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.what(), "Cannot open file " + path);
    if (reason.empty()) {
      EXPECT_NE(e.reason(), "") << path;
    } else {
      EXPECT_EQ(e.reason(), reason) << path;
    }
  }
  EXPECT_EQ(list.Text(), before) << path;
}

}  // namespace cubegen::testing
