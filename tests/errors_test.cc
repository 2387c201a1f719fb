// What an error says: its message and reason, the period rule, the one line
// the command writes, and the system's reasons.

#include "core/errors.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/system_reason.h"

namespace cubegen {
namespace {

TEST(MessageOfTest, ExhaustedMemoryReadsAsPlainWords) {
  EXPECT_EQ(MessageOf(std::bad_alloc()), "Out of memory");
  EXPECT_EQ(MessageOf(std::bad_array_new_length()), "Out of memory");
  EXPECT_EQ(MessageOf(EWriteError()), "Stream write error");
}

// Names that hold control characters are quoted as the shell (and `ls`)
// writes them, so that a message keeps to its line and the terminal's state.
TEST(ShownPathTest, ControlCharactersAreQuotedAsTheShellWritesThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/plain name.s", "/tmp/plain name.s"},
      {"it's", "it's"},
      {"a\nb", "'a'$'\\n''b'"},
      {"\nb", "''$'\\n''b'"},
      {"a\n", "'a'$'\\n'"},
      {"x\033[31my", "'x'$'\\033''[31my'"},
      {"\x7f", "''$'\\177'"},
      {"t\t\r", "'t'$'\\t\\r'"},
      {"caf\xC3\xA9\a", "'caf\xC3\xA9'$'\\a'"},
  };
  for (const auto& [path, shown] : cases) EXPECT_EQ(ShownPath(path), shown);
  EXPECT_STREQ(EFCreateError("a\nb").what(), "Cannot create file 'a'$'\\n''b'");
}

TEST(DisplayMessageTest, PeriodRule) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Stream write error", "Stream write error."},
      {"Cannot open file /x/1.s", "Cannot open file /x/1.s."},
      {"ends in digit 7", "ends in digit 7."},
      {"done.", "done."},
      {"(paren)", "(paren)"},
      {"bang!", "bang!"},
      {"space ", "space "},
      {"dash-", "dash-"},
      {"slash/", "slash/."},  // "/" comes after "."
      {"caf\xC3\xA9", "caf\xC3\xA9."},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(DisplayMessage(message), shown);
}

TEST(DisplayLineTest, TheReasonFollowsTheMessageAndThePeriodEndsTheWhole) {
  EXPECT_EQ(DisplayLine(EFOpenError("/x/2.s", "No such file or directory")),
            "Cannot open file /x/2.s: No such file or directory.");
  EXPECT_EQ(DisplayLine(EFCreateError("/x/", "Is a directory")),
            "Cannot create file /x/: Is a directory.");
  EXPECT_EQ(DisplayLine(EPipeClosed("Broken pipe")), "Stream write error: Broken pipe.");
  EXPECT_EQ(DisplayLine(EWriteError()), "Stream write error.");
  EXPECT_EQ(DisplayLine(Exception("m", "ends in a bang!")), "m: ends in a bang!");
  EXPECT_EQ(DisplayLine(std::bad_alloc()), "Out of memory.");
  EXPECT_EQ(DisplayLine(std::runtime_error("plain")), "plain.");
  EXPECT_EQ(ReasonOf(std::runtime_error("plain")), "");
}

// The system's texts fit inside a line: no final period or line break (the
// Windows ones are sentences with both).
TEST(SystemReasonTest, TextsComeWithoutTheirEnding) {
  for (const unsigned long code : {1ul, 2ul, 5ul}) {
    const std::string reason = SystemReason(code);
    ASSERT_FALSE(reason.empty()) << code;
    EXPECT_EQ(std::string(". \r\n").find(reason.back()), std::string::npos) << reason;
  }
}
}  // namespace
}  // namespace cubegen
