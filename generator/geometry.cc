#include "generator/geometry.h"

#include <string>

#include "generator/cube_model.h"

namespace cubegen {

void AppendGeometry(LineSink& script) {
  for (int n = 1; n <= kCubeCount; ++n) {
    const std::string c = "c" + std::to_string(n);
    auto polygon = [&c](int i) { return c + "_" + std::string(FaceName(i)); };

    script.BeginBlock("geometry", n);
    script.Add("");
    script.Add("# Cube " + std::to_string(n) + " geometry");
    script.Add("");
    for (int i = 1; i <= kFaceCount; ++i) script.Add("polygon " + polygon(i));
    script.Add("");
    for (int i = 1; i <= kFaceCount; ++i) {
      for (int k = 1; k <= kFaceCornerCount; ++k) {
        script.Add("poly_geom_vertex " + polygon(i) + " " + c + "_" +
                   std::string(FaceCorners[i - 1][k - 1]));
      }
    }
    for (int i = 1; i <= kFaceCount; ++i) {
      for (int k = 1; k <= kFaceCornerCount; ++k) {
        script.Add("poly_tex_vertex " + polygon(i) + " " + TexVertexName(n, i, k));
      }
    }
    script.Add("");
    script.Add("# Materials");
    script.Add("");
    for (int i = 1; i <= kFaceCount; ++i) {
      script.Add("poly_material " + polygon(i) + " " + std::string(FaceName(i)));
    }
    script.Add("");
    script.Add("object " + c + "_cube");
    for (int i = 1; i <= kFaceCount; ++i) script.Add("object_poly " + c + "_cube " + polygon(i));
  }
}

}  // namespace cubegen
