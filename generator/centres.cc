#include "generator/centres.h"

#include <array>
#include <string>
#include <string_view>

#include "generator/cube_model.h"

namespace cubegen {

void AppendCentres(LineSink& script) {
  static constexpr std::array<std::string_view, 3> kAxes = {"x", "y", "z"};
  for (int n = 1; n <= kCubeCount; ++n) {
    const std::string c = "c" + std::to_string(n);
    script.BeginBlock("centres", n);
    script.Add("");
    for (std::string_view a : kAxes) {
      script.Add(c + "_" + std::string(a) + " is (" + c + "_blb_" + std::string(a) + "+" + c +
                 "_trf_" + std::string(a) + ")/2;");
    }
    for (std::string_view a : kAxes) {
      const std::string axis(a);
      script.Add(c + "_on_" + axis + "plusface is (" + c + "_" + axis + ">0);");
      script.Add(c + "_on_" + axis + "minusface is (" + c + "_" + axis + "<0);");
    }
    script.Add("");
  }
}

}  // namespace cubegen
