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
  // A placeholder never spans a line break, so the copy of the template's
  // whole text is the copies of its lines, each still followed by CR LF:
  // one pass over the text instead of one per line.
  // Kept from cube to cube (and run to run): a large template's copy then
  // costs no fresh memory after the first.
  static thread_local std::string copy;
  InstantiateLine(tmpl.Text(), std::to_string(n), copy);
  script.AddText(copy);
}

}  // namespace cubegen
