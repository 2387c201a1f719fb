#include "generator/template_warnings.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <vector>

#include "generator/cube_model.h"

namespace cubegen {

namespace {

constexpr std::string_view kEden = "%eden";
constexpr std::string_view kSasami = "%sasami";

bool IsSwitch(std::string_view line) { return line == kEden || line == kSasami; }

bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The lines of a template as read, without their breaks; valid while it is.
std::vector<std::string_view> LinesOf(const TStrings& list) {
  std::vector<std::string_view> lines;
  const std::string_view text = list.Text();
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = text.find("\r\n", from);
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

// The index of the last switch line of `lines`, or -1 when it has none.
int LastSwitch(const std::vector<std::string_view>& lines) {
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
    if (IsSwitch(lines[i])) return i;
  }
  return -1;
}

int FirstSwitch(const std::vector<std::string_view>& lines) {
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (IsSwitch(lines[i])) return i;
  }
  return -1;
}

// A template's last switch when it must leave `wanted` in force for the
// generated lines after it and leaves the other.
void WarnAboutEnd(const ReadTemplate& t, std::string_view wanted, std::string_view after,
                  std::vector<TemplateWarning>& warnings) {
  const std::vector<std::string_view> lines = LinesOf(t.lines);
  const int last = LastSwitch(lines);
  if (last < 0 || lines[last] == wanted) return;
  warnings.push_back({t.path, last + 1, 1,
                      "leaves " + std::string(lines[last]) + " in force; the " +
                          std::string(after) + " after it are written for " + std::string(wanted)});
}

// A line of 4.s before its first switch is read in the notation 3.s (or
// what comes before it) leaves for cube 1, and in the one 4.s itself leaves
// for every later copy.
void WarnAboutFirstLines(const std::array<ReadTemplate, 4>& t,
                         std::vector<TemplateWarning>& warnings) {
  const std::vector<std::string_view> four = LinesOf(t[3].lines);
  const int first = FirstSwitch(four);
  if (first < 0) return;
  std::string_view before = kSasami;  // the vertex declarations' switch
  for (int k : {1, 2}) {
    const std::vector<std::string_view> lines = LinesOf(t[k].lines);
    if (const int last = LastSwitch(lines); last >= 0) before = lines[last];
  }
  const std::string_view after = four[LastSwitch(four)];
  if (before == after) return;
  for (int i = 0; i < first; ++i) {
    if (four[i].find_first_not_of(" \t") == std::string_view::npos) continue;
    warnings.push_back({t[3].path, i + 1, 1,
                        "read in " + std::string(before) + " for cube 1 (after 3.s), in " +
                            std::string(after) + " for cubes 2-" + std::to_string(kCubeCount) +
                            " (after the copy before)"});
    return;
  }
}

// Every "c1" that stands inside a longer name: after a letter, digit or "_",
// or before a digit. Each copy rewrites it all the same.
void WarnAboutPlaceholdersInNames(const ReadTemplate& four,
                                  std::vector<TemplateWarning>& warnings) {
  const std::string last = "c" + std::to_string(kCubeCount);
  const std::vector<std::string_view> lines = LinesOf(four.lines);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string_view line = lines[i];
    for (std::size_t at = line.find("c1"); at != std::string_view::npos;
         at = line.find("c1", at + 2)) {
      const bool inside =
          (at > 0 && IsWordByte(line[at - 1])) || (at + 2 < line.size() && IsDigit(line[at + 2]));
      if (!inside) continue;
      std::size_t start = at;
      while (start > 0 && IsWordByte(line[start - 1])) --start;
      std::size_t end = at + 2;
      while (end < line.size() && IsWordByte(line[end])) ++end;
      const std::string_view word = line.substr(start, end - start);
      std::string becomes;
      for (std::size_t j = 0; j < word.size(); ++j) {
        if (word.compare(j, 2, "c1") == 0) {
          becomes += last;
          ++j;
        } else {
          becomes += word[j];
        }
      }
      warnings.push_back({four.path, i + 1, static_cast<int>(at + 1),
                          std::string(word) + " becomes " + becomes + " for cube " +
                              std::to_string(kCubeCount) + " (every c1 is a placeholder)"});
    }
  }
}

}  // namespace

std::string TemplateWarning::Line() const {
  std::string out = path;
  if (line > 0) out += ":" + std::to_string(line);
  if (line > 0 && column > 0) out += ":" + std::to_string(column);
  return out + ": warning: " + text;
}

std::vector<TemplateWarning> WarnAboutTemplates(const std::array<ReadTemplate, 4>& t) {
  std::vector<TemplateWarning> warnings;
  const auto nul = [&](const ReadTemplate& file) {
    if (!file.nul) return;
    warnings.push_back({file.path, file.nul->line, file.nul->column,
                        "a NUL byte ends the text; the " + std::to_string(file.nul->bytesAfter) +
                            " bytes after it are not read"});
  };
  nul(t[0]);
  WarnAboutEnd(t[0], kEden, "centre definitions", warnings);
  nul(t[1]);
  WarnAboutEnd(t[1], kSasami, "geometry lines", warnings);
  nul(t[2]);
  nul(t[3]);
  WarnAboutFirstLines(t, warnings);
  WarnAboutPlaceholdersInNames(t[3], warnings);
  // File by file (the order above), each file's in line order.
  const auto file = [&](const TemplateWarning& w) {
    int k = 0;
    while (k < 3 && t[k].path != w.path) ++k;
    return k;
  };
  std::stable_sort(warnings.begin(), warnings.end(),
                   [&](const TemplateWarning& a, const TemplateWarning& b) {
                     return std::make_tuple(file(a), a.line, a.column) <
                            std::make_tuple(file(b), b.line, b.column);
                   });
  return warnings;
}

}  // namespace cubegen
