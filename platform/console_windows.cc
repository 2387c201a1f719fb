#include <windows.h>

#include <algorithm>
#include <string>

#include "core/errors.h"
#include "platform/console.h"
#include "platform/handle_windows.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"

namespace cubegen {

namespace {

// The console of the process that started this one, for a window program,
// which has none of its own and no standard handles; opened once, on first
// need. INVALID_HANDLE_VALUE when there is none (started from a shortcut).
HANDLE ParentConsole() {
  static const HANDLE console = [] {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    // Read access too: GetConsoleMode needs it to tell a console.
    return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  }();
  return console;
}

// As characters: the console shows them whatever its code page. In pieces,
// as old consoles refuse one large write, never cutting a surrogate pair.
void WriteCharacters(HANDLE console, std::wstring_view text) {
  constexpr std::size_t kPiece = 8192;
  while (!text.empty()) {
    std::size_t want = std::min(text.size(), kPiece);
    if (want < text.size() && IS_HIGH_SURROGATE(text[want - 1])) --want;
    DWORD put = 0;
    if (!::WriteConsoleW(console, text.data(), static_cast<DWORD>(want), &put, nullptr)) {
      throw EWriteError(SystemReason(::GetLastError()));
    }
    if (put == 0) throw EWriteError();
    text.remove_prefix(put);
  }
}

// A standard handle, written below the C runtime: no text mode can add a CR.
class StandardStream : public ByteWriter {
 public:
  explicit StandardStream(DWORD which) : which_(which) {}
  void Write(std::string_view bytes) override {
    const HANDLE handle = ::GetStdHandle(which_);
    while (!bytes.empty()) bytes.remove_prefix(WriteSome(handle, bytes));
  }

 private:
  DWORD which_;
};

}  // namespace

ByteWriter& StandardOutput() {
  static StandardStream out(STD_OUTPUT_HANDLE);
  return out;
}

ByteWriter& StandardError() {
  static StandardStream err(STD_ERROR_HANDLE);
  return err;
}

bool WriteText(TextStream stream, std::string_view text) {
  HANDLE handle =
      ::GetStdHandle(stream == TextStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) handle = ParentConsole();
  if (handle == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) {
    WriteCharacters(handle, Wide(text));
  } else if (stream == TextStream::kError) {
    // A message line ends in CR LF, as Windows programs write theirs.
    std::string lines;
    for (const char c : text)
      lines += c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1);
    StandardError().Write(lines);
  } else {
    StandardOutput().Write(text);
  }
  return true;
}

}  // namespace cubegen
