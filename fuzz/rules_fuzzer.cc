// Fuzzes the two rules that turn template bytes into script lines, the
// reading rule (TStrings) and the placeholder rule (InstantiateLine), against
// a second, deliberately naive formulation of each written here. Any
// difference, or any exception other than the capacity error where the
// naive rule expects one, aborts.
//
// Input layout: byte 0 picks the check (low two bits) and the cube number
// ((byte >> 2) % 27 + 1); byte 1 is a parameter of the check; the rest is the
// text under test.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "generator/instantiate.h"
#include "platform/errors.h"
#include "platform/tstrings.h"

namespace cubegen {
namespace {

// The file reader works in chunks of this size; the file check puts the
// fuzzed bytes right across the first chunk boundary.
constexpr std::size_t kChunk = std::size_t{1} << 16;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "rules_fuzzer: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// The reading rule, one byte at a time: a NUL ends the text; CR and LF each
// end a line, except an LF right after a CR, which belongs to that CR's break;
// a line left open at the end counts as if it had a break.
std::vector<std::string> NaiveLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  bool afterCr = false;
  for (char c : bytes) {
    if (c == '\0') break;
    if (c == '\n' && afterCr) {
      afterCr = false;
      continue;
    }
    afterCr = (c == '\r');
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void ExpectLines(const TStrings& list, const std::vector<std::string>& lines) {
  Check(list.Count() == static_cast<int>(lines.size()), "line count differs");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Check(list[static_cast<int>(i)] == lines[i], "line differs");
  }
  Check(list.Text() == JoinCrLf(lines), "text differs");
}

// Loads `bytes` through `load` into a list limited to `capacity` that already
// holds a line when the limit leaves room for one; the naive rule says whether
// the load fits. A list that is refused must keep what it held.
template <typename Load>
void CheckLoad(std::string_view bytes, std::size_t capacity, Load load) {
  const std::vector<std::string> expected = NaiveLines(bytes);
  const bool fits = JoinCrLf(expected).size() <= capacity;
  const std::vector<std::string> before =
      capacity >= 5 ? std::vector<std::string>{"old"} : std::vector<std::string>{};
  TStrings list(capacity);
  if (!before.empty()) list.Add(before[0]);
  bool refused = false;
  try {
    load(list);
  } catch (const EOutOfCapacity&) {
    refused = true;
  } catch (...) {
    Fail("unexpected exception");
  }
  Check(refused == !fits, "capacity decision differs");
  ExpectLines(list, fits ? expected : before);
}

// A small limit when the parameter byte asks for one, so both sides of the
// capacity check are reached; otherwise the real one.
std::size_t Capacity(std::uint8_t param, std::size_t base) {
  return param < 128 ? base + std::size_t{param} * 4 : TStrings::kMemoCapacity;
}

void CheckSetText(std::uint8_t param, std::string_view text) {
  CheckLoad(text, Capacity(param, 0), [&](TStrings& list) { list.SetText(text); });
}

// Writes filler and then the fuzzed bytes to a file so that they start up to
// 63 bytes before the reader's first chunk boundary: a CR LF, a NUL or a line
// end split across two reads is then common.
void CheckLoadFromFile(std::uint8_t param, std::string_view text) {
  static const std::string path = "/tmp/cubegen_rules_fuzzer." + std::to_string(::getpid());
  std::string bytes(kChunk - param % 64, 'x');
  bytes += text;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Check(fd >= 0, "cannot create the temporary file");
  Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
        "cannot write the temporary file");
  ::close(fd);
  CheckLoad(bytes, Capacity(param, kChunk - 64), [&](TStrings& list) { list.LoadFromFile(path); });
  ::unlink(path.c_str());
}

// The placeholder rule as first stated: the first byte is copied; then for
// each position j from 2 to the length (1-based) the template line is looked
// at, never the copy: a "1" at j with a "c" at j - 1 gives the cube number,
// anything else the byte at j.
std::string NaiveCopy(std::string_view s, int n) {
  const std::string number =
      n < 10 ? std::string(1, static_cast<char>('0' + n))
             : std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  if (s.size() < 2) return std::string(s);
  std::string t(1, s[0]);
  for (std::size_t j = 2; j <= s.size(); ++j) {
    if (s[j - 1] == '1' && s[j - 2] == 'c') {
      t += number;
    } else {
      t += s[j - 1];
    }
  }
  return t;
}

void CheckInstantiateLine(int n, std::string_view line) {
  // The output string starts dirty: the copy must replace, not append.
  std::string out = "dirty";
  InstantiateLine(line, std::to_string(n), out);
  Check(out == NaiveCopy(line, n), "copied line differs");
}

// A whole template, split by the reading rule, copied for one cube after a
// line already in the script: one copied line per template line, in order.
void CheckCubeCopy(int n, std::string_view text) {
  TStrings tmpl;
  tmpl.SetText(text);
  TStrings script;
  script.Add("before");
  AppendCubeCopy(script, tmpl, n);
  std::vector<std::string> expected{"before"};
  for (const std::string& line : NaiveLines(text)) expected.push_back(NaiveCopy(line, n));
  ExpectLines(script, expected);
}

}  // namespace
}  // namespace cubegen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int n = (data[0] >> 2) % 27 + 1;
  const std::uint8_t param = data[1];
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  switch (data[0] & 3) {
    case 0:
      cubegen::CheckSetText(param, text);
      break;
    case 1:
      cubegen::CheckLoadFromFile(param, text);
      break;
    case 2:
      cubegen::CheckInstantiateLine(n, text);
      break;
    case 3:
      cubegen::CheckCubeCopy(n, text);
      break;
  }
  return 0;
}
