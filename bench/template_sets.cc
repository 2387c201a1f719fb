#include "bench/template_sets.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace cubegen::bench {

namespace {

// One template line of exactly 55 bytes, varied by `i` so that no two lines
// are alike; with `placeholder` it names cube 1's own objects.
std::string Line(const char* file, int i, bool placeholder) {
  char buf[128];
  if (placeholder) {
    std::snprintf(buf, sizeof buf, "  c1_part%05d = turn(c1_axis, %6.3f, %5d); # %s", i,
                  (i % 997) * 0.125, i % 360, file);
  } else {
    std::snprintf(buf, sizeof buf, "  shape%05d.scale = %7.3f * unit + %5d; # %s", i,
                  (i % 991) * 0.25, i % 4096, file);
  }
  std::string line(buf);
  line.resize(55, ' ');
  return line;
}

// Writes `count` lines, each followed by CR LF; every `every`-th line (0:
// none) holds a placeholder.
void WriteTemplate(const std::string& dir, const char* name, int count, int every) {
  const std::string path = dir + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < count; ++i) {
    out << Line(name, i, every != 0 && i % every == 0) << "\r\n";
  }
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteFixedTemplates(const std::string& dir) {
  WriteTemplate(dir, "1.s", 200, 0);
  WriteTemplate(dir, "2.s", 120, 0);
  WriteTemplate(dir, "3.s", 50, 0);
}

}  // namespace

void WriteTypicalSet(const std::string& dir) {
  WriteFixedTemplates(dir);
  WriteTemplate(dir, "4.s", 30, 4);
}

void WriteLargeSet(const std::string& dir) {
  WriteFixedTemplates(dir);
  WriteTemplate(dir, "4.s", kLargeCubeLines, 4);
}

}  // namespace cubegen::bench
