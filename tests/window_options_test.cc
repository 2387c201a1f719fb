// The window program's command line: the shared rows only, and its help.

#include "app/window_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/template_folder.h"

namespace cubegen {
namespace {

// A command line that ends the program at once makes ReadFrontEnd return a result whose text is to
// be shown; each case here must give one.
TEST(WindowOptionsTest, TakesOnlyTheSharedRows) {
  // The error names the option without its value, so --output=x is reported as --output. A
  // shortened long option is accepted: --vers acts as --version.
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"-c"}, "cubegen: Unknown option -c; see --help.\n"},
      {{"--output=x"}, "cubegen: Unknown option --output; see --help.\n"},
      {{"--vers"}, "cubegen " CUBEGEN_PROJECT_VERSION "\n"},
  };
  for (const auto& c : cases) {
    FrontOptions options;
    const auto end = ReadFrontEnd(kWindowFront, c.args, options);
    ASSERT_TRUE(end) << ::testing::PrintToString(c.args);
    EXPECT_EQ(end->text, c.expected);
  }
}

TEST(WindowOptionsTest, HelpText) {
  // The end of the text depends on where templates are looked for, so it is built with the same
  // functions and not spelled out.
  EXPECT_EQ(HelpText(kWindowFront), R"(Usage: cubegen [-t DIR]
       cubegen -h | -V

Opens the window that writes the script of the cube model: Go builds it
from the templates 1.s, 2.s, 3.s and 4.s, Save writes it to a file.

  -t, --templates DIR  the folder holding 1.s to 4.s (default: below)
  -h, --help           show this text
  -V, --version        show the version

)" + TemplateFolderHelp(ProgramTemplatePlaces(),
                        TemplateFolder(std::nullopt, ProgramTemplatePlaces())));
}

}  // namespace
}  // namespace cubegen
