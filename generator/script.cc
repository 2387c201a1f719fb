/*
 * Fixes the order of the script's sections for whatever source and sink it is given, so measuring
 * and writing go through the same sequence.
 */
#include "generator/script.h"

#include "generator/centres.h"
#include "generator/cube_model.h"
#include "generator/geometry.h"
#include "generator/handlers.h"
#include "generator/vertices.h"

namespace cubegen {

void WriteScript(TemplateSource& templates, LineSink& script) {
  templates.AppendTemplate(kTemplate1, script);
  AppendCentres(script);
  AppendVertexDeclarations(script);
  // 2.s starts with %sasami in force, the switch the vertex declarations write.
  templates.AppendTemplate(kTemplate2, script);
  AppendGeometry(script);
  script.BeginBlock("empty line before 3.s");
  script.Add("");
  templates.AppendTemplate(kTemplate3, script);
  for (int n = 1; n <= kCubeCount; ++n) templates.AppendCubeCopy(n, script);
  AppendHandlers(script);
}

}  // namespace cubegen
