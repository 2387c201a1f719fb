// The steps of a save on Windows.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/errors.h"
#include "platform/path.h"
#include "platform/safe_file.h"
#include "platform/safe_file_steps.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"

namespace cubegen {
namespace save {
namespace {

// The most one ReadFile or WriteFile call is given: its count is 32 bits.
constexpr std::size_t kMostPerCall = std::size_t{1} << 30;

// The attributes a replaced file keeps (ReplaceFileW keeps them; Wine's may
// not, so they are put back where they differ).
constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                        FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::string Reason() { return SystemReason(::GetLastError()); }

// A file open on a handle.
class HandleFile : public File {
 public:
  HandleFile(HANDLE handle, bool owned) : handle_(handle), owned_(owned) {}
  ~HandleFile() override {
    if (owned_ && handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  HandleFile(const HandleFile&) = delete;
  HandleFile& operator=(const HandleFile&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min(size, kMostPerCall));
    if (!::ReadFile(handle_, buffer, want, &got, nullptr)) throw EWriteError(Reason());
    return got;
  }
  void Sync() override {
    if (!::FlushFileBuffers(handle_)) throw EWriteError(Reason());
  }
  void Close() override {
    if (!owned_ || handle_ == INVALID_HANDLE_VALUE) return;
    if (!::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE))) throw EWriteError(Reason());
  }

 protected:
  std::size_t Put(std::string_view bytes) override {
    const DWORD want = static_cast<DWORD>(std::min(bytes.size(), kMostPerCall));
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
    return put;
  }
  void Truncate() override {
    LARGE_INTEGER start = {};
    if (!::SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle_)) {
      throw EWriteError(Reason());
    }
  }

 private:
  HANDLE handle_;
  bool owned_;
};

// A path the system gave as it is shown to a user, without the "\\?\"
// that lifts the length limit (SystemPath puts it back): a message that
// names a recovery copy names "C:\...".
std::wstring WithoutLongPrefix(std::wstring path) {
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
  if (path.starts_with(L"\\\\?\\")) return path.substr(4);
  return path;
}

// Opens `path` (UTF-8) with CreateFileW's arguments.
HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition,
            DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  return ::CreateFileW(SystemPath(path).c_str(), access, share, nullptr, disposition, attributes,
                       nullptr);
}

// Creates a new file at `path`, hidden, opened by this save alone, which
// is its lock: no other save can remove it while it is open.
HANDLE CreateNew(const std::string& path) {
  return Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN);
}

// The user's cache folder for cubegen (%LOCALAPPDATA%\cubegen), created
// when missing; "" when there is none.
std::string CacheFolder() {
  const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || *local == L'\0') return {};
  const std::string folder = JoinPath(Narrow(local), "cubegen");
  (void)::CreateDirectoryW(SystemPath(folder).c_str(), nullptr);
  return folder;
}

class WindowsSteps : public System {
 public:
  Target Look(const std::string& path) override {
    // A path without a name: nothing at all, or a folder ("out\"). Access
    // denied is what the system itself says of a folder opened for writing.
    if (FileNameOf(path).empty()) {
      throw EFCreateError(path, SystemReason(path.empty() ? ERROR_PATH_NOT_FOUND
                                                          : ERROR_ACCESS_DENIED));
    }
    Target target{path, path};
    // Opened for no access at all: a symlink is followed to the file it
    // finally names, which is what gets written, so the link stays a link.
    const HANDLE file = Open(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE) {
      // A missing file is created (a dangling link gives way to it); a
      // missing folder shows when nothing can be created in it.
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return target;
      throw EFCreateError(path, SystemReason(error));
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
    const bool known = disk && ::GetFileInformationByHandle(file, &info);
    // The path the handle reached, every link followed ("\\?\C:\...").
    std::wstring final(known ? 32768 : 0, L'\0');
    if (known) {
      const DWORD length = ::GetFinalPathNameByHandleW(
          file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
      final.resize(length < final.size() ? length : 0);
    }
    ::CloseHandle(file);
    // A device (NUL, CON) or a pipe: written straight through.
    if (!disk) {
      target.kind = Target::Kind::kStream;
      return target;
    }
    if (!known) throw EFCreateError(path, Reason());
    // A read-only file is one the user marked as not to be changed; a folder
    // cannot be replaced by a file.
    if ((info.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
      throw EFCreateError(path, SystemReason(ERROR_ACCESS_DENIED));
    }
    if (!final.empty()) target.file = Narrow(WithoutLongPrefix(final));
    target.kind = Target::Kind::kFile;
    target.shared = info.nNumberOfLinks > 1;
    target.mode = info.dwFileAttributes;
    return target;
  }

  std::unique_ptr<File> OpenStream(const Target& target) override {
    const HANDLE handle =
        Open(target.file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) throw EFCreateError(target.path, Reason());
    return std::make_unique<HandleFile>(handle, true);
  }

  void RemoveLeftovers(const Target& target) override {
    const std::string folder = ParentFolder(target.file);
    const std::string_view name = FileNameOf(target.file);
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(SystemPath(JoinPath(folder, ".*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      const std::string entry = Narrow(found.cFileName);
      // A save that still writes one holds it open, and then it cannot be
      // removed; a killed save holds nothing.
      if (IsTemporaryNameFor(entry, name)) ::DeleteFileW(SystemPath(JoinPath(folder, entry)).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }

  Step CreateTemporary(const Target& target, std::unique_ptr<File>& file,
                       std::string& path) override {
    const std::string folder = ParentFolder(target.file);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string candidate = JoinPath(folder, TemporaryNameFor(FileNameOf(target.file)));
      const HANDLE handle = CreateNew(candidate);
      if (handle != INVALID_HANDLE_VALUE) {
        file = std::make_unique<HandleFile>(handle, true);
        path = candidate;
        return Step::Done();
      }
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS) return Step::Failed(SystemReason(error), error == ERROR_ACCESS_DENIED);
    }
    return Step::Failed(SystemReason(ERROR_FILE_EXISTS), false);
  }

  // ReplaceFileW gives the new file the old one's security, streams and
  // attributes itself.
  Step CarryOver(const Target&, File&) override { return Step::Done(); }
  Step FinishCarryOver(const Target&, File&) override { return Step::Done(); }

  Step Replace(const std::string& temp, const Target& target) override {
    const std::wstring from = SystemPath(temp);
    const std::wstring to = SystemPath(target.file);
    if (target.kind == Target::Kind::kNew) {
      if (!::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return Step::Failed(Reason(), false);
      }
      // No longer a temporary file: shown like any other.
      (void)::SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
      return Step::Done();
    }
    // Without a backup name, every failure of ReplaceFileW leaves the old
    // file under its name, so writing in place may still succeed.
    if (!::ReplaceFileW(to.c_str(), from.c_str(), nullptr, 0, nullptr, nullptr)) {
      return Step::Failed(Reason(), true);
    }
    const DWORD now = ::GetFileAttributesW(to.c_str());
    if (now != INVALID_FILE_ATTRIBUTES && (now & kKept) != (target.mode & kKept)) {
      const DWORD kept = target.mode & kKept;
      (void)::SetFileAttributesW(to.c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL);
    }
    return Step::Done();
  }

  // The replacement is written through by the system itself.
  void SyncFolder(const Target&) override {}

  bool Remove(const std::string& path) override {
    return ::DeleteFileW(SystemPath(path).c_str()) != 0;
  }

  std::unique_ptr<File> OpenInPlace(const Target& target) override {
    const HANDLE handle = Open(target.file, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) throw EFCreateError(target.path, Reason());
    return std::make_unique<HandleFile>(handle, true);
  }

  std::unique_ptr<File> OpenToRead(const std::string& path) override {
    const HANDLE handle =
        Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) throw EFOpenError(path, Reason());
    return std::make_unique<HandleFile>(handle, true);
  }

  std::unique_ptr<File> CreateRecoveryCopy(const Target& target, std::string& path) override {
    const std::string_view name = FileNameOf(target.file);
    // Beside the file where its folder allows, else in the user's cache
    // folder, made only when it is needed.
    HANDLE handle = CreateNamed(ParentFolder(target.file), name, path);
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
      const std::string cache = CacheFolder();
      if (!cache.empty()) handle = CreateNamed(cache, name, path);
    }
    if (handle == INVALID_HANDLE_VALUE) throw EFCreateError(target.path, Reason());
    return std::make_unique<HandleFile>(handle, true);
  }

 private:
  static HANDLE CreateNamed(const std::string& folder, std::string_view name, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string candidate = JoinPath(folder, RecoveryNameFor(name));
      const HANDLE handle = CreateNew(candidate);
      if (handle != INVALID_HANDLE_VALUE) path = candidate;
      if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return handle;
    }
    return INVALID_HANDLE_VALUE;
  }
};

}  // namespace

System& SystemSteps() {
  static WindowsSteps steps;
  return steps;
}

}  // namespace save

// The handles themselves, below the C runtime: no text mode can add a CR.
ByteWriter& StandardOutput() {
  static save::HandleFile out(::GetStdHandle(STD_OUTPUT_HANDLE), false);
  return out;
}

ByteWriter& StandardError() {
  static save::HandleFile err(::GetStdHandle(STD_ERROR_HANDLE), false);
  return err;
}

// Windows has no such signals to handle; a temporary file that a killed
// save left is removed by the next save of the same file.
void RemoveTemporaryFileOnSignals() {}

}  // namespace cubegen
