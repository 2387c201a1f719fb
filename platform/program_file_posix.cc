#include <unistd.h>

#include <vector>

#include "platform/path.h"
#include "platform/program_file.h"

namespace cubegen {

std::string ProgramFilePath() {
  // The link names the file the kernel started, whatever argv[0] says.
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t got = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (got < 0) return {};
    if (static_cast<std::size_t>(got) < buffer.size()) return std::string(buffer.data(), got);
    buffer.resize(buffer.size() * 2);
  }
}

std::string ProgramDirectory() { return ParentFolder(ProgramFilePath()); }

}  // namespace cubegen
