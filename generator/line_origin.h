#pragma once
// Where each line of the script comes from: a line of 1.s, 2.s or 3.s, a
// line of the copy of 4.s for one cube, or a line of a generated block. It
// is counted, never looked up in the script: the templates' line counts and
// the sizes of the generated blocks, which the section writers themselves
// give by writing their lines into a counter once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/cube_model.h"
#include "generator/script.h"
#include "generator/template_file.h"

namespace cubegen {

/// How many lines each template gave the script, by the reading rule: 1.s,
/// 2.s and 3.s, then 4.s as read for each cube.
struct TemplateLineCounts {
  std::array<std::uint64_t, kPlainTemplateCount> plain{};
  std::array<std::uint64_t, kCubeCount> cube{};
};

/// Reads the four templates of `templateDir` once each, through `load`,
/// and counts their lines. Raises what a load raises (EFOpenError with the
/// template path, EOutOfCapacity).
TemplateLineCounts CountTemplateLines(std::string_view templateDir, const TemplateLoader& load);

/// A loader that loads through `load` and notes the line count of each load
/// in `counts`, by the template's file name: the k-th load of 4.s counts for
/// cube k and, until 4.s is loaded again, every cube after it. So the window
/// knows the counts of the very texts its run read. `counts` must outlive
/// the loader.
TemplateLoader CountingLoads(TemplateLoader load, TemplateLineCounts& counts);

/// Where one line of the script comes from.
struct LineOrigin {
  /// The template ("1.s" to "4.s"); empty for a generated line.
  std::string_view file;
  /// The line in that template, from 1.
  std::uint64_t line = 0;
  /// The generated block ("centres", "geometry", ...); empty for a
  /// template's line.
  std::string block;
  /// The cube the line was written for; 0 for none.
  int cube = 0;
};

/// The origin as the command prints it: "1.s:12", "4.s:3 (cube 17)",
/// "generated (geometry, cube 5)", "generated (handler heading)".
std::string DescribeOrigin(const LineOrigin& origin);

/// The script's lines, stretch by stretch, for templates of the given line
/// counts.
class ScriptLayout {
 public:
  /// Runs the section writers once into a counter (a few thousand short
  /// lines), with the templates standing in as their counts.
  explicit ScriptLayout(const TemplateLineCounts& counts);

  /// The number of lines of the script.
  std::uint64_t LineCount() const { return lineCount_; }

  /// Where script line `line` (1 to LineCount()) comes from.
  LineOrigin OriginOf(std::uint64_t line) const;

 private:
  // Lines of one template, or of one generated block.
  struct Stretch {
    std::uint64_t first;  // its first script line, from 1
    std::string_view file;
    std::string block;
    int cube;
  };
  class Counter;

  std::vector<Stretch> stretches_;  // every stretch of at least one line, in order
  std::uint64_t lineCount_ = 0;
};

}  // namespace cubegen
