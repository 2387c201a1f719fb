// Fuzzes the two rules that turn template bytes into script lines, the
// reading rule (TStrings) and the placeholder rule (CubeCopies), against
// a second, deliberately naive formulation of each written here. Any
// difference, or any exception other than the capacity error where the
// naive rule expects one, aborts.
//
// Input layout: byte 0 picks the check (byte % 5) and the cube number
// (byte / 5 % 27 + 1); byte 1 is a parameter of the check; the rest is the
// text under test. Files are served from memory in pieces of any size, so
// the target runs at memory speed; one parameter value in 256 of the file
// check goes through a real file instead, to keep the system's reader honest.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/input_file.h"
#include "core/tstrings.h"
#include "generator/cube_copies.h"
#include "platform/open_input_file.h"

namespace cubegen {
namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "rules_fuzzer: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// The reading rule, one byte at a time: a NUL ends the text; CR and LF each
// end a line, except an LF right after a CR, which belongs to that CR's break;
// a line left open at the end counts as if it had a break. Gives the text as
// a line list holds it: every line followed by CR LF.
std::string NaiveText(std::string_view bytes) {
  std::string text;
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
      text += "\r\n";
      open = false;
    } else {
      text += c;
      open = true;
    }
  }
  if (open) text += "\r\n";
  return text;
}

// The list must hold exactly the lines of `text` (each followed by CR LF).
void ExpectLines(const TStrings& list, std::string_view text) {
  Check(list.Text() == text, "text differs");
}

// Loads `bytes` through `load` into a list limited to `capacity` that already
// holds a line when the limit leaves room for one; the naive rule says whether
// the load fits. A list that is refused must keep what it held.
template <typename Load>
void CheckLoad(std::string_view bytes, std::size_t capacity, Load load) {
  // Every byte before a NUL gives at least one byte of the text (a lone
  // break gives two, a CR LF two for two), so when more of them than the
  // capacity allows stand before the first NUL the load cannot fit, and the
  // naive text of a long input need not be made.
  const std::size_t beforeNul = std::min(bytes.find('\0'), bytes.size());
  const std::string expected = beforeNul > capacity ? std::string() : NaiveText(bytes);
  const bool fits = beforeNul <= capacity && expected.size() <= capacity;
  const std::string before = capacity >= 5 ? "old\r\n" : "";
  TStrings list(capacity);
  if (!before.empty()) list.Add("old");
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

// The reader fed from memory in pieces of 1 to 64 bytes, so that a CR LF, a
// NUL or a line end split across two reads is common.
void CheckLoadFrom(std::uint8_t param, std::string_view text) {
  CheckLoad(text, Capacity(param, 0), [&](TStrings& list) {
    StringInputFile file(text, param % 64 + 1);
    list.LoadFrom(file);
  });
}

// Through a real file, so that the system's reader is checked too: the
// pieces it reads are split by the same code the memory file feeds.
void CheckLoadFromFile(std::string_view text) {
  static const std::string path = "/tmp/cubegen_rules_fuzzer." + std::to_string(::getpid());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Check(fd >= 0, "cannot create the temporary file");
  Check(::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()),
        "cannot write the temporary file");
  ::close(fd);
  CheckLoad(text, TStrings::kMemoCapacity,
            [&](TStrings& list) { list.LoadFrom(*OpenInputFile(path)); });
  ::unlink(path.c_str());
}

// Long runs of lone breaks against a small capacity: the input is pairs of a
// byte and a run length, each run up to 64 KiB, the whole up to 512 KiB, read
// in one piece. Each lone break doubles as it becomes CR LF; a reader that
// grew its text by each piece past the limit would take quadratic time here
// and time out.
void CheckLongRuns(std::uint8_t param, std::string_view pairs) {
  // Kept from input to input: fresh memory for every one would cost more
  // page faults than the check itself.
  static std::string text;
  text.clear();
  for (std::size_t i = 0; i + 1 < pairs.size() && text.size() < (std::size_t{512} << 10); i += 2) {
    text.append((static_cast<std::uint8_t>(pairs[i + 1]) + 1) * 256, pairs[i]);
  }
  const std::size_t capacity = 1024 + std::size_t{param} * 64;
  CheckLoad(text, capacity, [&](TStrings& list) { list.SetText(text); });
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

// Any bytes copied for one cube, line breaks or none: the rule looks at
// bytes only.
void CheckCopyOfBytes(int n, std::string_view bytes) {
  Check(CubeCopies(std::string(bytes)).For(n) == NaiveCopy(bytes, n), "copied bytes differ");
}

// A whole template, split by the reading rule, copied for one cube: one
// copied line per template line, in order. The copies are prepared once, then
// asked for this cube between two others of the other digit count, so that
// each form is rewritten over an earlier copy, and prepared anew over the
// memory of a different template.
void CheckCubeCopy(int n, std::string_view text) {
  TStrings tmpl;
  tmpl.SetText(text);
  const auto expected = [&](int cube) {
    std::string copy;
    const std::string lines = NaiveText(text);
    for (std::size_t from = 0; from < lines.size();) {
      const std::size_t end = lines.find("\r\n", from);
      copy += NaiveCopy(std::string_view(lines).substr(from, end - from), cube) + "\r\n";
      from = end + 2;
    }
    return copy;
  };
  const int other = n < 10 ? 27 : 9;
  CubeCopies copies(tmpl.Text());
  Check(copies.For(other) == expected(other), "copy differs");
  Check(copies.For(n) == expected(n), "copy differs");
  copies.Prepare("c1c1\r\n");
  Check(copies.For(other) == (other < 10 ? "c9c9\r\n" : "c27c27\r\n"), "copy differs");
  copies.Prepare(tmpl.Text());
  Check(copies.For(n) == expected(n), "copy prepared anew differs");
}

}  // namespace
}  // namespace cubegen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int n = data[0] / 5 % 27 + 1;
  const std::uint8_t param = data[1];
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  switch (data[0] % 5) {
    case 0:
      cubegen::CheckSetText(param, text);
      break;
    case 1:
      if (param == 255) {
        cubegen::CheckLoadFromFile(text);
      } else {
        cubegen::CheckLoadFrom(param, text);
      }
      break;
    case 2:
      cubegen::CheckCopyOfBytes(n, text);
      break;
    case 3:
      cubegen::CheckCubeCopy(n, text);
      break;
    case 4:
      cubegen::CheckLongRuns(param, text);
      break;
  }
  return 0;
}
