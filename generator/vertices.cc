#include "generator/vertices.h"

#include <string>

#include "generator/cube_model.h"

namespace cubegen {

void AppendVertexDeclarations(LineSink& script) {
  script.BeginBlock("switch to %sasami");
  script.Add("");
  script.Add("%sasami");
  script.Add("");
  for (int n = 1; n <= kCubeCount; ++n) {
    const std::string c = "c" + std::to_string(n);
    script.BeginBlock("vertex declarations", n);
    // Front corners, an empty line, back corners, an empty line.
    for (std::size_t corner = 0; corner < kCornerCodes.size(); ++corner) {
      const std::string v = c + "_" + std::string(kCornerCodes[corner]);
      script.Add("vertex " + v + " " + v + "_x " + v + "_y " + v + "_z");
      if (corner % 4 == 3) script.Add("");
    }
  }
}

}  // namespace cubegen
