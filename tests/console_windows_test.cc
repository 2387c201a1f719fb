// Text for a person on Windows: characters on a console, bytes on a pipe.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "platform/console.h"

namespace cubegen {
namespace {

// A standard handle set to `handle` while the object lives.
class StandardHandle {
 public:
  StandardHandle(DWORD which, HANDLE handle) : which_(which), saved_(::GetStdHandle(which)) {
    ::SetStdHandle(which, handle);
  }
  ~StandardHandle() { ::SetStdHandle(which_, saved_); }

 private:
  DWORD which_;
  HANDLE saved_;
};

// A console in the code page of a Western European one (850, else 437 or
// 1252; none has Greek): the bytes of UTF-8 would show other letters there,
// and the console must keep its code page.
TEST(ConsoleTest, ConsoleShowsEveryLetterAndKeepsItsCodePage) {
  ::FreeConsole();
  ASSERT_TRUE(::AllocConsole()) << ::GetLastError();
  const HANDLE screen =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  UINT codePage = 0;
  for (const UINT candidate : {850u, 437u, 1252u}) {
    if (::SetConsoleOutputCP(candidate)) {
      codePage = candidate;
      break;
    }
  }
  ASSERT_NE(codePage, 0u);
  for (const auto which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const StandardHandle standard(which, screen);
    CONSOLE_SCREEN_BUFFER_INFO before{};
    ASSERT_TRUE(::GetConsoleScreenBufferInfo(screen, &before));
    const TextStream stream = which == STD_OUTPUT_HANDLE ? TextStream::kOutput : TextStream::kError;
    EXPECT_TRUE(WriteText(stream, "C:\\W\u00FCrfel\\\u03BA\u03CD\u03B2\u03BF\u03C2 \u20AC\n"));
    const std::wstring expected = L"C:\\W\u00FCrfel\\\u03BA\u03CD\u03B2\u03BF\u03C2 \u20AC";
    std::wstring shown(expected.size(), L'\0');
    DWORD read = 0;
    ASSERT_TRUE(::ReadConsoleOutputCharacterW(screen, shown.data(), shown.size(),
                                              before.dwCursorPosition, &read));
    shown.resize(read);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(::GetConsoleOutputCP(), codePage);
  }
  ::CloseHandle(screen);
  ::FreeConsole();
}

TEST(ConsoleTest, PipeGetsTheBytesWithWindowsLineEnds) {
  const std::string text = "C:\\W\u00FCrfel\\\u03BA\u03CD\u03B2\u03BF\u03C2\n";
  for (const auto which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    ASSERT_TRUE(::CreatePipe(&reader, &writer, nullptr, 1 << 16));
    {
      const StandardHandle standard(which, writer);
      EXPECT_TRUE(
          WriteText(which == STD_OUTPUT_HANDLE ? TextStream::kOutput : TextStream::kError, text));
    }
    ::CloseHandle(writer);
    std::string bytes(256, '\0');
    DWORD got = 0;
    ASSERT_TRUE(::ReadFile(reader, bytes.data(), bytes.size(), &got, nullptr));
    bytes.resize(got);
    // Lines end in CR LF, as Windows programs write them.
    EXPECT_EQ(bytes, "C:\\W\u00FCrfel\\\u03BA\u03CD\u03B2\u03BF\u03C2\r\n");
    ::CloseHandle(reader);
  }
}

TEST(ConsoleTest, ClosedPipeIsTold) {
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  ASSERT_TRUE(::CreatePipe(&reader, &writer, nullptr, 0));
  ::CloseHandle(reader);
  {
    const StandardHandle standard(STD_OUTPUT_HANDLE, writer);
    EXPECT_THROW(WriteText(TextStream::kOutput, "help\n"), EPipeClosed);
  }
  ::CloseHandle(writer);
}

}  // namespace
}  // namespace cubegen
