#include <windows.h>

#include "platform/system_reason.h"
#include "platform/wide_windows.h"

namespace cubegen {

std::string SystemReason(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text ? text : L"", text ? length : 0);
  ::LocalFree(text);
  // The system's texts are sentences ending in a period and a line break;
  // the reason goes inside a line that gets its own period.
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                           wide.back() == L'.')) {
    wide.pop_back();
  }
  if (wide.empty()) return "Error " + std::to_string(code);
  return Narrow(wide);
}

}  // namespace cubegen
