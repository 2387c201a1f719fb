/*
 * Writes a vertex line for each corner of every cube and lists the coordinate names those lines
 * use. Both functions take them from CornerCoordinateSuffix, which keeps the template check in
 * step with the script.
 */
#include "generator/vertices.h"

#include <string>

#include "generator/cube_model.h"

namespace cubegen {

TemplateNames VerticesUse() {
  TemplateNames names;
  for (std::string_view corner : kCornerCodes) {
    for (std::string_view a : kAxes) {
      names.push_back({NameKind::kCornerCoordinate, CornerCoordinateSuffix(corner, a), true});
    }
  }
  return names;
}

void AppendVertexDeclarations(LineSink& script) {
  script.Add("");
  // Sets the notation here, whatever switch 1.s ended with.
  script.Add("%sasami");
  script.Add("");
  for (int n = 1; n <= kCubeCount; ++n) {
    const std::string c = "c" + std::to_string(n);
    // Front corners, an empty line, back corners, an empty line.
    for (std::size_t corner = 0; corner < kCornerCodes.size(); ++corner) {
      std::string line = "vertex " + c + "_" + std::string(kCornerCodes[corner]);
      for (std::string_view a : kAxes)
        line += " " + c + CornerCoordinateSuffix(kCornerCodes[corner], a);
      script.Add(line);
      // Corner index 3 gives 3 % 4 == 3, so an empty line follows every fourth corner.
      if (corner % 4 == 3) script.Add("");
    }
  }
}

}  // namespace cubegen
