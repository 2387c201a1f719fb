#include "generator/instantiate.h"

namespace cubegen {

void InstantiateLine(std::string_view line, std::string_view number, std::string& out) {
  out.clear();
  // Placeholders never overlap ("c1" holds no "c" after its "1"), so copying
  // the stretches between them replaces each exactly once.
  std::size_t from = 0;
  for (std::size_t hit = line.find("c1"); hit != std::string_view::npos;
       hit = line.find("c1", hit + 2)) {
    out.append(line.substr(from, hit + 1 - from));  // up to and with the "c"
    out.append(number);
    from = hit + 2;
  }
  out.append(line.substr(from));
}

void AppendCubeCopy(TStrings& script, const TStrings& tmpl, int n) {
  const std::string number = std::to_string(n);
  std::string copy;  // reused for every line to save on reallocation
  const int count = tmpl.Count();
  for (int index = 0; index < count; ++index) {
    InstantiateLine(tmpl[index], number, copy);
    script.Add(copy);
  }
}

}  // namespace cubegen
