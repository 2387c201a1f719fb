/*
 * Builds the script in a line list by alternating template text with generated blocks. Each
 * template passes through the one staging list, so its lines must be appended before the next load
 * replaces them.
 */
#include "generator/run.h"

#include "generator/centres.h"
#include "generator/cube_model.h"
#include "generator/geometry.h"
#include "generator/handlers.h"
#include "generator/instantiate.h"
#include "generator/vertices.h"
#include "platform/program_file.h"

namespace cubegen {

void GenerateScript(TStrings& script, TStrings& staging, std::string_view templateDir) {
  GenerateScript(script, staging, templateDir,
                 [](TStrings& list, const std::string& path) { list.LoadFromFile(path); });
}

void GenerateScript(TStrings& script, TStrings& staging, std::string_view templateDir,
                    const TemplateLoader& loader) {
  // The path is built afresh before every load: the folder alone locates the
  // templates, whatever the current directory is.
  auto load = [&](std::string_view name) { loader(staging, TemplatePath(templateDir, name)); };

  // Cleared before the first load, so a failing 1.s leaves the script empty instead of holding the
  // previous run's lines.
  script.Clear();
  load("1.s");
  script.AddStrings(staging);
  AppendCentres(script);
  AppendVertexDeclarations(script);
  load("2.s");
  script.AddStrings(staging);
  AppendGeometry(script);
  script.Add("");
  load("3.s");
  script.AddStrings(staging);
  for (int n = 1; n <= kCubeCount; ++n) {
    // Loaded inside the loop, so each cube's copy starts from 4.s as read.
    load("4.s");
    AppendCubeCopy(script, staging, n);
  }
  AppendHandlers(script);
}

}  // namespace cubegen
