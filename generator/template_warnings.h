#pragma once
// Warnings about templates whose script will be broken although every name
// is mentioned: a notation left in force where the generated lines need
// another, a line of 4.s read in two notations, a placeholder inside a
// longer name, a NUL that ends a file's text early.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/tstrings.h"

namespace cubegen {

/// One warning, in the form compilers use so that editors can jump to it.
struct TemplateWarning {
  std::string path;
  int line = 0;    // 1-based; 0 when it is about the file as a whole
  int column = 0;  // 1-based; 0 when it is about the whole line
  std::string text;

  /// "PATH:LINE:COLUMN: warning: TEXT", LINE and COLUMN left out when 0.
  std::string Line() const;
};

/// Where a NUL ended a file's text: its line and column by the reading
/// rule, and how many bytes followed it unread.
struct NulFound {
  int line = 1;
  int column = 1;
  std::uint64_t bytesAfter = 0;
};

/// A template as the check read it: its path, its lines, and the NUL that
/// ended its text, if one did.
struct ReadTemplate {
  std::string path;
  TStrings lines;
  std::optional<NulFound> nul;
};

/// The warnings for the four templates 1.s to 4.s, file by file, each
/// file's in line order.
std::vector<TemplateWarning> WarnAboutTemplates(const std::array<ReadTemplate, 4>& templates);

}  // namespace cubegen
