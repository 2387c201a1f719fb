/*
 * Writes the script lines that define each cube's centre and face predicates. CentresUse reports
 * the corner names those lines refer to, built from the same corners and suffixes as in
 * AppendCentres, so the two must change together.
 */
#include "generator/centres.h"

#include <array>
#include <string>
#include <string_view>

#include "generator/cube_model.h"

namespace cubegen {

TemplateNames CentresUse() {
  TemplateNames names;
  for (std::string_view a : kAxes) {
    for (std::string_view corner : kCentreCorners) {
      names.push_back({NameKind::kCornerCoordinate, CornerCoordinateSuffix(corner, a), true});
    }
  }
  return names;
}

void AppendCentres(LineSink& script) {
  for (int n = 1; n <= kCubeCount; ++n) {
    const std::string c = "c" + std::to_string(n);
    // Each pass adds 1 + 3 + 6 + 1 = 11 lines, which kCentreLines counts on.
    script.Add("");
    for (std::string_view a : kAxes) {
      script.Add(c + "_" + std::string(a) + " is (" + c +
                 CornerCoordinateSuffix(kCentreCorners[0], a) + "+" + c +
                 CornerCoordinateSuffix(kCentreCorners[1], a) + ")/2;");
    }
    for (std::string_view a : kAxes) {
      const std::string axis(a);
      // Both comparisons are strict, so a centre at 0 lies on neither face.
      script.Add(c + "_on_" + axis + "plusface is (" + c + "_" + axis + ">0);");
      script.Add(c + "_on_" + axis + "minusface is (" + c + "_" + axis + "<0);");
    }
    script.Add("");
  }
}

}  // namespace cubegen
