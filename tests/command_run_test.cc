// The command's run: templates read once, the size known first, the bytes
// streamed in pieces. Its script must be the window's, byte for byte.

#include "generator/command_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "generator/window_run.h"
#include "test_util.h"

namespace cubegen {
namespace {

// Keeps every piece it is given.
class RecordingWriter : public ByteWriter {
 public:
  void Write(std::string_view bytes) override { pieces.emplace_back(bytes); }
  std::vector<std::string> pieces;
};

class StreamTest : public ::testing::Test {
 protected:
  // The script as the window's run makes it, in a line list.
  std::string WindowScript() const {
    TStrings script;
    TStrings staging;
    GenerateScript(script, staging, set_.Folder(), set_.Loader());
    return script.Text();
  }

  testing::MemoryTemplates set_;
};

TEST_F(StreamTest, StreamsTheWindowsScriptInPiecesAcrossCubeBoundaries) {
  // 1.s is longer than a piece. A 4.s of 300 lines is gathered with the
  // generated lines, its copies straddling pieces; one of 3000 lines is
  // large enough to be passed on as it stands. Lone breaks and a missing
  // final break are read as the window reads them.
  std::string big1;
  for (int i = 0; big1.size() < StreamSink::kPiece + 1000; ++i) {
    big1 += "line " + std::to_string(i) + "\n";
  }
  for (const int cubeLines : {300, 3000}) {
    std::string cube4;
    for (int i = 0; i < cubeLines; ++i) cube4 += "c1_v" + std::to_string(i) + " = c10 + 1;\r";
    set_.Write(big1, "two\r\nc1 stays", "", cube4 + "end c1");

    PreparedTemplates templates(set_.Folder(), set_.Loader());
    RecordingWriter out;
    StreamScript(templates, out);

    std::string streamed;
    for (const std::string& piece : out.pieces) {
      EXPECT_GT(piece.size(), 0u);
      EXPECT_LE(piece.size(), StreamSink::kPiece);
      streamed += piece;
    }
    const std::string expected = WindowScript();
    EXPECT_TRUE(streamed == expected) << streamed.size() << " bytes against " << expected.size();
    EXPECT_EQ(ScriptSize(templates), expected.size());
    // Lines are gathered, never written one by one: besides the full
    // pieces, at most a short one before and after each of the 30 texts.
    EXPECT_LE(out.pieces.size(), expected.size() / StreamSink::kPiece + 2 * 30) << cubeLines;
  }
}

TEST_F(StreamTest, TemplatesAreReadOnceInOrderAndAFailedLoadWritesNothing) {
  set_.Write("1", "2", "3", "c1");
  std::vector<std::string> loads;
  auto recording = [&](TStrings& list, const std::string& path) {
    loads.push_back(path);
    set_.Loader()(list, path);
  };
  PreparedTemplates templates(set_.Folder(), recording);
  EXPECT_EQ(loads, (std::vector<std::string>{set_.Path("1.s"), set_.Path("2.s"), set_.Path("3.s"),
                                             set_.Path("4.s")}));

  set_.Remove("3.s");
  try {
    PreparedTemplates missing(set_.Folder(), set_.Loader());
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.what(), "Cannot open file " + set_.Path("3.s"));
  }
}

TEST_F(StreamTest, ScriptPastTheCapacityIsRefusedBeforeAnyByte) {
  set_.Write("", "", "", std::string(1000, 'x') + "\n");
  PreparedTemplates templates(set_.Folder(), set_.Loader());
  const std::uint64_t size = ScriptSize(templates);
  EXPECT_EQ(ScriptSize(templates, size), size);  // exactly at the capacity
  try {
    ScriptSize(templates, size - 1);
    ADD_FAILURE() << "no error";
  } catch (const EOutOfCapacity& e) {
    EXPECT_EQ(e.reason(), "the script would be " + std::to_string(size) + " bytes, more than " +
                              std::to_string(size - 1));
  }
}

}  // namespace
}  // namespace cubegen
