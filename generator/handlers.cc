/*
 * Writes the script's button procedures and lists the names they use, both from one table of
 * buttons. A procedure tests the 27 cubes in turn and, for each whose face predicate holds, sets
 * the rotation variables and calls that cube's rotate procedure. The lines go out in named blocks,
 * so that a sink can tell which button and cube a line belongs to.
 */
#include "generator/handlers.h"

#include <string>

#include "generator/cube_model.h"

namespace cubegen {

namespace {
// A quarter turn about one axis and none about the others. The minus face of
// an axis turns with the same line as its plus face.
constexpr std::string_view kXCw =
    "   xsina=-1;\txcosa=0;\tysina=0;\tycosa=1;\tzsina=0;        zcosa=1;";
// Only the sign of xsina differs from kXCw: sine 1 with cosine 0 is +90 degrees, sine -1 with
// cosine 0 is -90, and sine 0 with cosine 1 leaves y and z unturned.
constexpr std::string_view kXCcw =
    "   xsina=1;\txcosa=0;\tysina=0;\tycosa=1;\tzsina=0;        zcosa=1;";
constexpr std::string_view kYCw =
    "   xsina=0;\txcosa=1;\tysina=-1;\tycosa=0;\tzsina=0;        zcosa=1;";
constexpr std::string_view kYCcw =
    "   xsina=0;\txcosa=1;\tysina=1;\tycosa=0;\tzsina=0;        zcosa=1;";
constexpr std::string_view kZCw =
    "   xsina=0;\txcosa=1;\tysina=0;\tycosa=1;\tzsina=-1;        zcosa=0;";
constexpr std::string_view kZCcw =
    "   xsina=0;\txcosa=1;\tysina=0;\tycosa=1;\tzsina=1;        zcosa=0;";
}  // namespace

const std::array<FaceTurnButton, kFaceTurnButtonCount> kFaceTurnButtons = {{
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

TemplateNames HandlersUse() {
  TemplateNames names;
  for (const FaceTurnButton& button : kFaceTurnButtons) {
    names.push_back(
        {NameKind::kButtonObservable, std::string(button.name) + std::string(kObservableSuffix)});
  }
  // The name before each "=": every button's line assigns the same six, so
  // the first line serves.
  std::string_view line = kFaceTurnButtons[0].rotation;
  // Takes one assignment per ";": "   xsina=-1" loses its blanks and is cut at "=" to give xsina.
  // Nothing follows the last ";", so the loop ends there. Every piece needs a non-blank byte,
  // since remove_prefix does not check its argument.
  for (std::size_t end = line.find(';'); end != std::string_view::npos; end = line.find(';')) {
    std::string_view assignment = line.substr(0, end);
    line.remove_prefix(end + 1);
    assignment.remove_prefix(assignment.find_first_not_of(" \t"));
    names.push_back(
        {NameKind::kRotationVariable, std::string(assignment.substr(0, assignment.find('=')))});
  }
  names.push_back({NameKind::kRotationProcedure, std::string(kRotateSuffix), true});
  return names;
}

void AppendHandlers(LineSink& script) {
  script.BeginBlock("handler heading");
  script.Add("");
  script.Add("%sasami");
  script.Add("# Button handlers");
  script.Add("%eden");
  script.Add("");
  for (const FaceTurnButton& button : kFaceTurnButtons) {
    const std::string b(button.name);
    const std::string observable = b + std::string(kObservableSuffix);
    const std::string handler = "handler " + b + "_press";
    script.BeginBlock(handler);
    script.Add("proc " + b + "_press : " + observable);
    script.Add("{");
    script.Add(" if (" + observable + "[2] == 4)");
    script.Add(" {");
    for (int n = 1; n <= kCubeCount; ++n) {
      const std::string c = "c" + std::to_string(n);
      script.BeginBlock(handler, n);
      script.Add("  if (" + c + std::string(button.predicate));
      script.Add("  {");
      // Must precede the call below, which passes no arguments: the turn is given through these
      // variables.
      script.Add(button.rotation);
      script.Add("   " + c + std::string(kRotateSuffix) + "();");
      script.Add("  }");
    }
    // Begun again without a cube, so that the two closing lines are not counted as cube 27's.
    script.BeginBlock(handler);
    script.Add(" }");
    script.Add("}");
  }
}

}  // namespace cubegen
