#pragma once
// Small helpers shared by the test programs.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/tstrings.h"

namespace cubegen::testing {

/// Lines [from, from + count) of `list`, each followed by "\n", so an
/// expected block reads as a raw string literal.
inline std::string Block(const TStrings& list, int from, int count) {
  std::string out;
  for (int i = from; i < from + count; ++i) {
    out += list[i];
    out += '\n';
  }
  return out;
}

/// Every line of `list`, each followed by "\n".
inline std::string Block(const TStrings& list) { return Block(list, 0, list.Count()); }

/// The bytes of the file at `path`; empty when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// Creates or replaces the file at `path` with `bytes`.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

/// Writes the four templates 1.s to 4.s into `folder`.
inline void WriteTemplates(const std::string& folder, const std::string& t1,
                           const std::string& t2, const std::string& t3, const std::string& t4) {
  WriteBytes(folder + "/1.s", t1);
  WriteBytes(folder + "/2.s", t2);
  WriteBytes(folder + "/3.s", t3);
  WriteBytes(folder + "/4.s", t4);
}

/// A test with a fresh folder of its own under /tmp, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cubegen_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  /// The path of `name` in the test's folder.
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

}  // namespace cubegen::testing
