#include <windows.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/safe_file.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"

namespace cubegen {

namespace {

// The most one WriteFile call is given: its count is 32 bits.
constexpr std::size_t kMostPerWrite = std::size_t{1} << 30;

// Where the name part of `path` starts: after the last "\" or "/", or after
// the drive of "C:name".
std::size_t NameStart(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator != std::wstring::npos) return separator + 1;
  return path.size() >= 2 && path[1] == L':' ? 2 : 0;
}

// Writes to a file handle, counting what it wrote.
class HandleWriter : public ByteWriter {
 public:
  explicit HandleWriter(HANDLE handle) : handle_(handle) {}

  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const DWORD want = static_cast<DWORD>(std::min(bytes.size(), kMostPerWrite));
      DWORD put = 0;
      // A full disk, a closed pipe or a failed device ends the write here;
      // no progress at all would loop forever.
      if (!::WriteFile(handle_, bytes.data(), want, &put, nullptr)) {
        const DWORD error = ::GetLastError();
        // The reader of a pipe has gone: Windows says the pipe is being
        // closed, Wine that it is not connected.
        if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
            error == ERROR_PIPE_NOT_CONNECTED) {
          throw EPipeClosed(SystemReason(error));
        }
        throw EWriteError(SystemReason(error));
      }
      if (put == 0) throw EWriteError();
      bytes.remove_prefix(put);
      written_ += put;
    }
  }

  std::uint64_t written() const { return written_; }

 private:
  HANDLE handle_;
  std::uint64_t written_ = 0;
};

// The file a save replaces, and what is there now.
struct Target {
  std::wstring path;
  bool exists = false;
  DWORD attributes = 0;
};

// Looks at what `path` names now. A symlink is followed to the file it
// finally names, which is what gets replaced, so the link stays a link.
Target Resolve(const std::string& path) {
  Target target{SystemPath(path)};
  const HANDLE file = ::CreateFileW(target.path.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // A missing file is created (a dangling link gives way to it); a
    // missing folder shows when the temporary file cannot be created in it.
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return target;
    throw EFCreateError(path, SystemReason(error));
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = ::GetFileType(file) == FILE_TYPE_DISK &&
                     ::GetFileInformationByHandle(file, &info);
  // The path the handle reached, every link followed ("\\?\C:\...").
  std::wstring final(known ? 32768 : 0, L'\0');
  if (known) {
    const DWORD length = ::GetFinalPathNameByHandleW(
        file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    final.resize(length < final.size() ? length : 0);
  }
  ::CloseHandle(file);
  // A device (NUL, CON) or a pipe cannot be replaced by a file.
  if (!known) throw EFCreateError(path, kNotRegularFile);
  if (!final.empty()) target.path = final;
  target.exists = true;
  target.attributes = info.dwFileAttributes;
  return target;
}

// Removes the temporary file unless the move has taken it over.
class TemporaryFile {
 public:
  TemporaryFile(HANDLE handle, std::wstring path) : handle_(handle), path_(std::move(path)) {}
  ~TemporaryFile() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    if (!committed_ && !path_.empty()) ::DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  HANDLE handle() const { return handle_; }
  const std::wstring& path() const { return path_; }

  /// Closes the file; false when the system reports a failed write there.
  bool Close() {
    const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    return ::CloseHandle(handle) != 0;
  }
  void Commit() { committed_ = true; }

 private:
  HANDLE handle_;
  std::wstring path_;
  bool committed_ = false;
};

// Creates a file beside `target` under a name no other file has; the file
// is opened for writing only by this program until it is closed. Without a
// file, `error` tells why.
TemporaryFile CreateBeside(const std::wstring& target, DWORD& error) {
  static constexpr wchar_t kLetters[] =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  // A name that still says which file it was for; cut so that it stays
  // within the longest name a folder entry may have.
  const std::size_t name = NameStart(target);
  const std::wstring stem =
      target.substr(0, name) + L"." + target.substr(name, 200) + L".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring path = stem;
    for (int i = 0; i < 8; ++i) path += kLetters[random() % (std::size(kLetters) - 1)];
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return TemporaryFile(handle, std::move(path));
    error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS) break;
  }
  return TemporaryFile(INVALID_HANDLE_VALUE, {});
}

}  // namespace

ByteWriter& StandardOutput() {
  // The handle itself, below the C runtime: no text mode can add a CR.
  static HandleWriter out(::GetStdHandle(STD_OUTPUT_HANDLE));
  return out;
}

void WriteFileAtomically(const std::string& path, std::uint64_t size,
                         const std::function<void(ByteWriter&)>& produce) {
  const std::wstring wide = Wide(path);
  // A path without a name: nothing at all, or a folder ("out\"). Access
  // denied is what the system itself says of a read-only file or a folder
  // opened for writing.
  if (NameStart(wide) == wide.size()) {
    const DWORD why = wide.empty() ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED;
    throw EFCreateError(path, SystemReason(why));
  }
  const Target target = Resolve(path);
  // A read-only file is one the user marked as not to be changed; a folder
  // cannot be replaced by a file.
  if (target.exists &&
      (target.attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    throw EFCreateError(path, SystemReason(ERROR_ACCESS_DENIED));
  }

  DWORD error = 0;
  TemporaryFile temp = CreateBeside(target.path, error);
  if (temp.handle() == INVALID_HANDLE_VALUE) throw EFCreateError(path, SystemReason(error));
  // Room for every byte is taken before the first is written, so the file
  // system places the file in one piece; where it cannot, or the disk is
  // full, the write says so.
  if (size > 0) {
    FILE_ALLOCATION_INFO room;
    room.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    (void)::SetFileInformationByHandle(temp.handle(), FileAllocationInfo, &room, sizeof room);
  }
  HandleWriter out(temp.handle());
  produce(out);
  if (out.written() != size) throw EWriteError();
  // The bytes reach the disk before the move, so that a power loss after
  // the save finds the new file whole; the move itself is written through.
  if (!::FlushFileBuffers(temp.handle()) || !temp.Close()) {
    throw EWriteError(SystemReason(::GetLastError()));
  }
  // The old file's attributes that a file may be given go to the new one.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (target.exists && (target.attributes & kKept) != 0) {
    (void)::SetFileAttributesW(temp.path().c_str(), target.attributes & kKept);
  }
  // A rename within the folder: readers see the old file or the new, and any
  // failure leaves the old one where it was. ReplaceFileW would also carry
  // over the old file's security settings, but some of its failures leave
  // the old file renamed or gone, which a save must never do.
  if (!::MoveFileExW(temp.path().c_str(), target.path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw EFCreateError(path, SystemReason(::GetLastError()));
  }
  temp.Commit();
}

}  // namespace cubegen
