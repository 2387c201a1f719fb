#include <windows.h>

#include <vector>

#include "platform/path.h"
#include "platform/program_file.h"
#include "platform/wide_windows.h"

namespace cubegen {

std::string ProgramFilePath() {
  // The module the system loaded, whatever the command line called it.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD got =
        ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (got == 0) return {};
    // A full buffer means the name was cut: try again with more room.
    if (got < buffer.size()) return Narrow(std::wstring_view(buffer.data(), got));
    if (buffer.size() >= 32768) return {};  // longer than any Windows path
    buffer.resize(buffer.size() * 2);
  }
}

std::string ProgramDirectory() { return ParentFolder(ProgramFilePath()); }

}  // namespace cubegen
