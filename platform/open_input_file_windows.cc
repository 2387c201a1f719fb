#include <windows.h>

#include <algorithm>

#include "core/errors.h"
#include "platform/open_input_file.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"

namespace cubegen {

namespace {

// The most one ReadFile call is asked for: its count is 32 bits.
constexpr std::size_t kMostPerRead = std::size_t{1} << 30;

class WindowsInputFile : public InputFile {
 public:
  WindowsInputFile(HANDLE file, std::string path, std::uint64_t size)
      : file_(file), path_(std::move(path)), size_(size) {}
  ~WindowsInputFile() override { ::CloseHandle(file_); }
  WindowsInputFile(const WindowsInputFile&) = delete;
  WindowsInputFile& operator=(const WindowsInputFile&) = delete;

  std::size_t Read(char* into, std::size_t size) override {
    DWORD got = 0;
    if (!::ReadFile(file_, into, static_cast<DWORD>(std::min(size, kMostPerRead)), &got, nullptr)) {
      throw EFOpenError(path_, SystemReason(::GetLastError()));
    }
    return got;
  }

  std::uint64_t SizeHint() const override { return size_; }

 private:
  HANDLE file_;
  std::string path_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<InputFile> OpenInputFile(const std::string& path) {
  // Others may read the file while it is read, but a file that another
  // program holds open for writing is not read half-written: the open then
  // fails, as does another program's open for writing while the load lasts.
  // A folder cannot be opened this way at all.
  const HANDLE file = ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw EFOpenError(path, SystemReason(::GetLastError()));
  // Opening a pipe or a device (NUL, CON, COM1, \\.\pipe\...) succeeds at
  // once, but reading one could wait forever: only a disk file is read.
  BY_HANDLE_FILE_INFORMATION info;
  std::string refused;  // why the file is not read
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    refused = kNotRegularFile;
  } else if (!::GetFileInformationByHandle(file, &info)) {
    refused = SystemReason(::GetLastError());
  } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    // What the system itself says when a folder is opened as a file.
    refused = SystemReason(ERROR_ACCESS_DENIED);
  }
  if (!refused.empty()) {
    ::CloseHandle(file);
    throw EFOpenError(path, refused);
  }
  const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  return std::make_unique<WindowsInputFile>(file, path, size);
}

}  // namespace cubegen
