// cubegen-bench-templates DIR typical|large: writes a benchmark template set
// into DIR (created when missing), for timing the command from a script.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "bench/template_sets.h"

int main(int argc, char** argv) {
  const std::string kind = argc == 3 ? argv[2] : "";
  if (kind != "typical" && kind != "large") {
    std::fprintf(stderr, "usage: cubegen-bench-templates DIR typical|large\n");
    return 2;
  }
  try {
    std::filesystem::create_directories(argv[1]);
    if (kind == "typical") {
      cubegen::bench::WriteTypicalSet(argv[1]);
    } else {
      cubegen::bench::WriteLargeSet(argv[1]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cubegen-bench-templates: %s\n", e.what());
    return 2;
  }
  return 0;
}
