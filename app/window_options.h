#pragma once
// The command line of the window program: the rows both programs share,
// none of its own.

#include "frontend/front_end.h"

namespace cubegen {

/// How the window program presents itself on its command line.
extern const ProgramFront kWindowFront;

}  // namespace cubegen
