#include "generator/handlers.h"

#include <string>

#include "generator/cube_model.h"

namespace cubegen {

namespace {
// A quarter turn about one axis and none about the others. The minus face of
// an axis turns with the same line as its plus face.
constexpr std::string_view kXCw = "   xsina=-1;\txcosa=0;\tysina=0;\tycosa=1;\tzsina=0;        zcosa=1;";
constexpr std::string_view kXCcw = "   xsina=1;\txcosa=0;\tysina=0;\tycosa=1;\tzsina=0;        zcosa=1;";
constexpr std::string_view kYCw = "   xsina=0;\txcosa=1;\tysina=-1;\tycosa=0;\tzsina=0;        zcosa=1;";
constexpr std::string_view kYCcw = "   xsina=0;\txcosa=1;\tysina=1;\tycosa=0;\tzsina=0;        zcosa=1;";
constexpr std::string_view kZCw = "   xsina=0;\txcosa=1;\tysina=0;\tycosa=1;\tzsina=-1;        zcosa=0;";
constexpr std::string_view kZCcw = "   xsina=0;\txcosa=1;\tysina=0;\tycosa=1;\tzsina=1;        zcosa=0;";
}  // namespace

const std::array<FaceTurnButton, 12> kFaceTurnButtons = {{
    {"ButtonXPlusCW", "_on_xplusface)", kXCw},
    {"ButtonXPlusCCW", "_on_xplusface)", kXCcw},
    {"ButtonYPlusCW", "_on_yplusface)", kYCw},
    {"ButtonYPlusCCW", "_on_yplusface)", kYCcw},
    {"ButtonZPlusCW", "_on_zplusface)", kZCw},
    {"ButtonZPlusCCW", "_on_zplusface)", kZCcw},
    {"ButtonXMinusCW", "_on_xminusface)", kXCw},
    {"ButtonXMinusCCW", "_on_xminusface)", kXCcw},
    {"ButtonYMinusCW", "_on_yminusface)", kYCw},
    {"ButtonYMinusCCW", "_on_yminusface)", kYCcw},
    {"ButtonZMinusCW", "_on_zminusface)", kZCw},
    {"ButtonZMinusCCW", "_on_zminusface)", kZCcw},
}};

void AppendHandlers(LineSink& script) {
  script.BeginBlock("handler heading");
  script.Add("");
  script.Add("%sasami");
  script.Add("# Button handlers");
  script.Add("%eden");
  script.Add("");
  for (const FaceTurnButton& button : kFaceTurnButtons) {
    const std::string b(button.name);
    const std::string handler = "handler " + b + "_press";
    script.BeginBlock(handler);
    script.Add("proc " + b + "_press : " + b + "_mouse_1");
    script.Add("{");
    script.Add(" if (" + b + "_mouse_1[2] == 4)");
    script.Add(" {");
    for (int n = 1; n <= kCubeCount; ++n) {
      const std::string c = "c" + std::to_string(n);
      script.BeginBlock(handler, n);
      script.Add("  if (" + c + std::string(button.predicate));
      script.Add("  {");
      script.Add(button.rotation);
      script.Add("   " + c + "_rotate();");
      script.Add("  }");
    }
    script.BeginBlock(handler);
    script.Add(" }");
    script.Add("}");
  }
}

}  // namespace cubegen
