#include "generator/line_origin.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/path.h"

namespace cubegen {

namespace {

std::uint64_t LinesOf(std::string_view text) {
  // Every line of a loaded list ends in CR LF; counting the LFs keeps no
  // index of the lines. memchr finds them several times faster than a loop
  // over the bytes.
  std::uint64_t lines = 0;
  for (const char* at = text.data();
       const void* lf = std::memchr(at, '\n', text.data() + text.size() - at);
       at = static_cast<const char*>(lf) + 1) {
    ++lines;
  }
  return lines;
}

}  // namespace

TemplateLineCounts CountTemplateLines(std::string_view templateDir, const TemplateLoader& load) {
  TemplateLineCounts counts;
  TStrings list;
  for (std::size_t i = 0; i < kPlainTemplateCount; ++i) {
    load(list, JoinPath(templateDir, kPlainTemplateNames[i]));
    counts.plain[i] = LinesOf(list.Text());
  }
  load(list, JoinPath(templateDir, kCubeTemplateName));
  counts.cube.fill(LinesOf(list.Text()));
  return counts;
}

TemplateLoader CountingLoads(TemplateLoader load, TemplateLineCounts& counts) {
  struct Seen {
    std::size_t cubeLoads = 0;
    // 4.s as last loaded: the same text again (as every load of a run but
    // a template being edited meanwhile) is compared, not counted anew.
    std::string cubeText;
    std::uint64_t cubeLines = 0;
  };
  auto seen = std::make_shared<Seen>();
  return [load = std::move(load), &counts, seen](TStrings& staging, const std::string& path) {
    load(staging, path);
    const std::string_view name = FileNameOf(path);
    for (std::size_t i = 0; i < kPlainTemplateCount; ++i) {
      if (name == kPlainTemplateNames[i]) counts.plain[i] = LinesOf(staging.Text());
    }
    if (name != kCubeTemplateName || seen->cubeLoads >= counts.cube.size()) return;
    if (seen->cubeLoads == 0 || staging.Text() != seen->cubeText) {
      seen->cubeText = staging.Text();
      seen->cubeLines = LinesOf(seen->cubeText);
    }
    // This load's copies and, until 4.s is read again, the ones after it: a
    // run that reads it once copies that text for every cube.
    std::fill(counts.cube.begin() + static_cast<std::ptrdiff_t>(seen->cubeLoads++),
              counts.cube.end(), seen->cubeLines);
  };
}

std::string DescribeOrigin(const LineOrigin& origin) {
  const std::string cube = origin.cube == 0 ? "" : "cube " + std::to_string(origin.cube);
  if (origin.file.empty()) {
    return "generated (" + origin.block + (cube.empty() ? "" : ", " + cube) + ")";
  }
  return std::string(origin.file) + ":" + std::to_string(origin.line) +
         (cube.empty() ? "" : " (" + cube + ")");
}

// Writes the script into counts: the templates as their line counts, the
// generated blocks by counting what the section writers append.
class ScriptLayout::Counter : public TemplateSource, public LineSink {
 public:
  Counter(const TemplateLineCounts& counts, ScriptLayout& layout)
      : counts_(counts), layout_(layout) {}

  void AppendTemplate(PlainTemplate which, LineSink& /*script*/) override {
    Take(counts_.plain[which], kPlainTemplateNames[which], {}, 0);
  }
  void AppendCubeCopy(int n, LineSink& /*script*/) override {
    Take(counts_.cube[static_cast<std::size_t>(n - 1)], kCubeTemplateName, {}, n);
  }

  void BeginBlock(std::string_view block, int cube) override {
    block_ = std::string(block);
    cube_ = cube;
    inBlock_ = true;
  }
  void Add(std::string_view /*line*/) override {
    // A generated line before any block was begun (or after a template)
    // would be told as part of the wrong block.
    if (!inBlock_) throw std::logic_error("a generated line outside a block");
    Take(1, {}, block_, cube_);
  }
  void AddText(std::string_view /*text*/) override {
    throw std::logic_error("template text outside the template source");
  }

 private:
  // Appends `lines` lines of one origin: a stretch of its own, or more of
  // the stretch before when that has the same origin.
  void Take(std::uint64_t lines, std::string_view file, std::string_view block, int cube) {
    if (!file.empty()) inBlock_ = false;
    if (lines == 0) return;
    std::vector<Stretch>& stretches = layout_.stretches_;
    const bool same = !stretches.empty() && file.empty() && stretches.back().file.empty() &&
                      stretches.back().block == block && stretches.back().cube == cube;
    if (!same) stretches.push_back({layout_.lineCount_ + 1, file, std::string(block), cube});
    layout_.lineCount_ += lines;
  }

  const TemplateLineCounts& counts_;
  ScriptLayout& layout_;
  std::string block_;
  int cube_ = 0;
  bool inBlock_ = false;
};

ScriptLayout::ScriptLayout(const TemplateLineCounts& counts) {
  Counter counter(counts, *this);
  WriteScript(counter, counter);
}

LineOrigin ScriptLayout::OriginOf(std::uint64_t line) const {
  if (line < 1 || line > lineCount_) throw std::out_of_range("no such line of the script");
  // The last stretch that starts at or before the line.
  const auto after = std::upper_bound(
      stretches_.begin(), stretches_.end(), line,
      [](std::uint64_t wanted, const Stretch& stretch) { return wanted < stretch.first; });
  const Stretch& stretch = *(after - 1);
  LineOrigin origin;
  origin.file = stretch.file;
  origin.block = stretch.block;
  origin.cube = stretch.cube;
  if (!stretch.file.empty()) origin.line = line - stretch.first + 1;
  return origin;
}

}  // namespace cubegen
