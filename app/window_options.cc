/*
 * Supplies the usage text and empty option list that main passes to ReadFrontEnd before any window
 * exists.
 */
#include "app/window_options.h"

namespace cubegen {

const ProgramFront kWindowFront{
    .name = "cubegen",
    .synopsis = R"(Usage: cubegen [-t DIR]
       cubegen -h | -V

Opens the window that writes the script of the cube model: Go builds it
from the templates 1.s, 2.s, 3.s and 4.s, Save writes it to a file.

)",
    .options = {},
    .notes = "",
};

}  // namespace cubegen
