/*
 * Writes each cube as six four-cornered textured polygons gathered into one object, and lists the
 * names those lines need from the templates. Both functions take texture points from TexVertexName
 * and materials from FaceName, so the list matches the written lines as long as both loop over the
 * same cubes, faces and corners.
 */
#include "generator/geometry.h"

#include <set>
#include <string>

#include "generator/cube_model.h"

namespace cubegen {

TemplateNames GeometryUse() {
  // The texture vertices as the texture lines name them, each once.
  std::set<std::pair<std::size_t, std::string>> points;
  for (int n = 1; n <= kCubeCount; ++n) {
    for (int i = 1; i <= kFaceCount; ++i) {
      for (int k = 1; k <= kFaceCornerCount; ++k) {
        std::string name = TexVertexName(n, i, k);
        // Inner faces all yield t0, which the set keeps once. The move is carried out only inside
        // emplace, after name.size() was taken.
        points.emplace(name.size(), std::move(name));  // t0 before t11, t11 before t12
      }
    }
  }
  TemplateNames names;
  for (const auto& point : points) names.push_back({NameKind::kTextureVertex, point.second});
  for (int i = 1; i <= kFaceCount; ++i) {
    names.push_back({NameKind::kMaterial, std::string(FaceName(i))});
  }
  return names;
}

void AppendGeometry(LineSink& script) {
  for (int n = 1; n <= kCubeCount; ++n) {
    const std::string c = "c" + std::to_string(n);
    auto polygon = [&c](int i) { return c + "_" + std::string(FaceName(i)); };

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
    // Corners run in the same order k as in the loop above, so a polygon's k-th texture line and
    // its k-th geometry line belong to one corner.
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
