/*
 * Does the start-up work the programs share: reads the options, answers help and version, and
 * settles the template folder. ReadFrontEnd returns an EarlyEnd, which Tell can write, when the
 * program is to stop, or nullopt once the FrontOptions are filled in. The table from OptionTable
 * drives both the parsing and the help, so the two list the same options.
 */
#include "frontend/front_end.h"

#include <exception>

#include "core/errors.h"
#include "frontend/template_folder.h"
#include "platform/console.h"
#include "platform/folders.h"
#include "platform/path.h"

namespace cubegen {

namespace {

constexpr KnownOption kTemplates{'t', "templates", "DIR",
                                 "the folder holding 1.s to 4.s (default: below)"};
constexpr KnownOption kHelp{'h', "help", "", "show this text"};
constexpr KnownOption kVersion{'V', "version", "", "show the version"};

}  // namespace

std::vector<KnownOption> OptionTable(const ProgramFront& program) {
  // The program's own letters must differ from t, h and V: look-up by letter stops at the first
  // match, and values are keyed by letter.
  std::vector<KnownOption> table{kTemplates};
  table.insert(table.end(), program.options.begin(), program.options.end());
  table.push_back(kHelp);
  table.push_back(kVersion);
  return table;
}

std::string HelpText(const ProgramFront& program, const std::optional<std::string>& given) {
  const TemplatePlaces places = ProgramTemplatePlaces();
  return std::string(program.synopsis) + OptionRows(OptionTable(program)) + "\n" +
         std::string(program.notes) + TemplateFolderHelp(places, TemplateFolder(given, places));
}

std::string VersionText(const ProgramFront& program) {
  // CUBEGEN_VERSION must expand to a string literal, since it is joined to the literals beside it.
  return std::string(program.name) + " " CUBEGEN_VERSION "\n";
}

std::optional<EarlyEnd> ReadFrontEnd(const ProgramFront& program,
                                     const std::vector<std::string>& args, FrontOptions& options) {
  GivenOptions given;
  std::optional<std::string> templates;
  try {
    given = ReadCommandLine(args, OptionTable(program));
    // Taking -t out of the map leaves only the program's own options to be passed on in
    // options.values.
    if (const auto t = given.values.extract(kTemplates.letter)) {
      templates = AbsolutePath(t.mapped().text);
    }
  } catch (const std::exception& e) {
    return EarlyEnd{std::string(program.name) + ": " + DisplayLine(e) + "\n", true, 2};
  }
  // Help and version come before the folder check, so WhyNoFolder is not asked when either was
  // given.
  if (given.mode == kHelp.letter) return EarlyEnd{HelpText(program, templates), false, 0};
  if (given.mode == kVersion.letter) return EarlyEnd{VersionText(program), false, 0};
  // A -t that names no folder ends the program now, before a window opens
  // that could only fail at its first Go.
  if (templates) {
    if (const std::string why = WhyNoFolder(*templates); !why.empty()) {
      const Exception refused("Cannot open template folder " + *templates, why);
      return EarlyEnd{std::string(program.name) + ": " + DisplayLine(refused) + "\n", true, 2};
    }
  }
  // The caller's options are written only from here on, so an EarlyEnd leaves them as they were.
  options.mode = given.mode;
  options.values = std::move(given.values);
  options.flags = std::move(given.flags);
  // Chosen once, at start: every later read takes the same set.
  options.templates = ChooseTemplateFolder(templates, ProgramTemplatePlaces());
  return std::nullopt;
}

std::string TemplateFolderLine(const ProgramFront& program, std::string_view folder) {
  return "Templates are read from " + std::string(folder) + "; " + std::string(program.name) +
         " -t DIR reads them from another folder.";
}

bool Tell(const EarlyEnd& end) {
  if (!end.error) return WriteText(TextStream::kOutput, end.text);
  // An exception while writing the error text becomes false, while one from writing normal output
  // reaches the caller.
  try {
    return WriteText(TextStream::kError, end.text);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace cubegen
