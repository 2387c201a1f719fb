// The steps of a save on Windows.

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <utility>

#include "core/errors.h"
#include "platform/handle_windows.h"
#include "platform/path.h"
#include "platform/safe_file.h"
#include "platform/safe_file_steps.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"

namespace cubegen {
namespace save {
namespace {

// The attributes a replaced file keeps (ReplaceFileW keeps them; Wine's may
// not, so they are put back where they differ).
constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                        FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The system's words for `error`; a file another program holds open is
// said to be so, which "Sharing violation" does not tell a user.
std::string ErrorWords(DWORD error) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
    return "it is in use by another program";
  }
  return SystemReason(error);
}

std::string Reason() { return ErrorWords(::GetLastError()); }

// A file open on a handle.
class HandleFile : public File {
 public:
  explicit HandleFile(HANDLE handle) : handle_(handle) {}
  ~HandleFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  HandleFile(const HandleFile&) = delete;
  HandleFile& operator=(const HandleFile&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min(size, kMostPerCall));
    if (!::ReadFile(handle_, buffer, want, &got, nullptr)) throw EWriteError(Reason());
    return got;
  }
  void Rewind() override {
    LARGE_INTEGER start = {};
    if (!::SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN)) throw EWriteError(Reason());
  }
  void Sync() override {
    if (!::FlushFileBuffers(handle_)) throw EWriteError(Reason());
  }
  void Close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    if (!::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE))) throw EWriteError(Reason());
  }

 protected:
  std::size_t Put(std::string_view bytes) override { return WriteSome(handle_, bytes); }
  void Truncate() override {
    Rewind();
    if (!::SetEndOfFile(handle_)) throw EWriteError(Reason());
  }

 private:
  HANDLE handle_;
};

// Nothing to hold: Windows sends no signals that end a program.
class NoSignals : public HeldSignals {};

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

// Whether the system takes the file name `name` for a device: NUL, CON,
// AUX, PRN, COM1 to COM9 or LPT1 to LPT9, before any extension and the
// spaces ahead of it ("nul.s", "COM1 .txt").
bool IsDeviceName(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (stem == "NUL" || stem == "CON" || stem == "AUX" || stem == "PRN") return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

// What the file open on `file` is.
bool Describe(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
  return ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info);
}

Identity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {true, info.dwVolumeSerialNumber,
          (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

class WindowsSteps : public System {
 public:
  Target Look(const std::string& path) override {
    Target target;
    target.path = target.file = path;
    const std::string_view name = FileNameOf(path);
    // Asked of the name itself: opened, it would reach the device, and the
    // system would drop the ending without a word.
    target.deviceName = IsDeviceName(name);
    target.endingDropped =
        name != "." && name != ".." && (name.back() == '.' || name.back() == ' ');
    if (target.endingDropped) return target;
    if (target.deviceName) {
      target.kind = Target::Kind::kStream;
      return target;
    }
    // Opened for no access at all: a symlink is followed to the file it
    // finally names, which is what gets written, so the link stays a link.
    const HANDLE file = Open(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE) {
      // A missing file is created (a dangling link gives way to it); a
      // missing folder shows when nothing can be created in it.
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return target;
      throw EFCreateError(path, ErrorWords(error));
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
    const bool known = Describe(file, info);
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
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      target.kind = Target::Kind::kFolder;
      return target;
    }
    if (!final.empty()) target.file = Narrow(WithoutLongPrefix(final));
    target.kind = Target::Kind::kFile;
    // A read-only file is one the user marked as not to be changed.
    target.noWriteBit = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    target.shared = info.nNumberOfLinks > 1;
    target.identity = IdentityOf(info);
    target.mode = info.dwFileAttributes;
    return target;
  }

  Identity Identify(const std::string& path) override {
    const HANDLE file = Open(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = Describe(file, info);
    ::CloseHandle(file);
    return known ? IdentityOf(info) : Identity{};
  }

  // Access denied is what the system itself says of a folder opened for
  // writing, and of a read-only file.
  std::string Words(Refusal refusal) override {
    switch (refusal) {
      case Refusal::kNoName:
        return SystemReason(ERROR_PATH_NOT_FOUND);
      case Refusal::kFolder:
      case Refusal::kNoWriteBit:
        return SystemReason(ERROR_ACCESS_DENIED);
      case Refusal::kNotRegular:
        break;
    }
    return kNotRegularFile;
  }

  std::unique_ptr<File> OpenStream(const Target& target, std::chrono::milliseconds) override {
    const HANDLE handle =
        Open(target.file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) throw EFCreateError(target.path, Reason());
    return std::make_unique<HandleFile>(handle);
  }

  Step Create(const std::string& path, Made made, std::unique_ptr<File>& file) override {
    // Hidden, and opened by this save alone, which is its lock: no other
    // save can remove a temporary file while it is open, nor open a copy
    // of old content; the save itself removes its copy before it lets go.
    const DWORD share = made == Made::kCopy ? FILE_SHARE_DELETE : 0;
    const HANDLE handle =
        Open(path, GENERIC_READ | GENERIC_WRITE, share, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS) return Step::Taken();
      return Step::Failed(ErrorWords(error), error == ERROR_ACCESS_DENIED);
    }
    file = std::make_unique<HandleFile>(handle);
    file->locked = true;
    return Step::Done();
  }

  bool MakePrivateFolder(const std::string& path) override {
    return ::CreateDirectoryW(SystemPath(path).c_str(), nullptr) ||
           ::GetLastError() == ERROR_ALREADY_EXISTS;
  }

  void RemoveLeftovers(const Target& target) override {
    // A save that still writes one holds it open, and then it cannot be
    // removed; a killed save holds nothing.
    ForEachNamed(target, IsTemporaryNameFor, [](const std::string& path) {
      ::DeleteFileW(SystemPath(path).c_str());
      return true;
    });
  }

  std::string LeftoverCopy(const Target& target) override {
    std::string found;
    ForEachNamed(target, IsRecoveryNameFor, [&](const std::string& path) {
      // A save under way holds its copy open for itself alone.
      const HANDLE copy = Open(path, GENERIC_READ, 0, OPEN_EXISTING);
      if (copy == INVALID_HANDLE_VALUE) return true;
      ::CloseHandle(copy);
      found = path;
      return false;
    });
    return found;
  }

  // ReplaceFileW gives the new file the old one's security, streams and
  // attributes itself.
  Step CarryOver(const Target&, File&) override { return Step::Done(); }
  Step FinishCarryOver(const Target&, File&) override { return Step::Done(); }

  Step Replace(File& temp, const std::string& tempPath, const Target& target) override {
    // The system replaces only a file no one holds open.
    try {
      temp.Close();
    } catch (const EWriteError& e) {
      return Step::Failed(e.reason(), false);
    }
    const std::wstring from = SystemPath(tempPath);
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
    // The replacement needs the old file's name to itself: a program that
    // holds the file open without sharing its removal keeps it (and Wine's
    // ReplaceFileW would leave a file of its own behind on the way).
    const HANDLE probe =
        ::CreateFileW(to.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return Step::Failed(Reason(), true);
    ::CloseHandle(probe);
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

  std::string Remove(const std::string& path) override {
    return ::DeleteFileW(SystemPath(path).c_str()) ? std::string() : Reason();
  }

  void Keep(const std::string&) override {}

  std::unique_ptr<File> OpenInPlace(const Target& target) override {
    // Shared for reading only: while it is open, no other save can open it
    // to write, which makes the save the only one under way.
    const HANDLE handle = Open(target.file, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) throw EFCreateError(target.path, Reason());
    return std::make_unique<HandleFile>(handle);
  }

  Step Lock(File& file, std::chrono::milliseconds) override {
    file.locked = true;
    return Step::Done();
  }

  std::unique_ptr<HeldSignals> HoldSignals() override { return std::make_unique<NoSignals>(); }

  std::unique_ptr<File> OpenToRead(const std::string& path) override {
    const HANDLE handle =
        Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) throw EFOpenError(path, Reason());
    return std::make_unique<HandleFile>(handle);
  }

 private:
  // Calls `found` with each file beside the target whose name `isFor` takes
  // for one of the target's, until it returns false.
  template <class Found>
  static void ForEachNamed(const Target& target, bool (*isFor)(std::string_view, std::string_view),
                           Found&& found) {
    const std::string folder = ParentFolder(target.file);
    const std::string_view name = FileNameOf(target.file);
    WIN32_FIND_DATAW entry;
    const HANDLE search = ::FindFirstFileW(SystemPath(JoinPath(folder, ".*")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    bool more = true;
    do {
      const std::string entryName = Narrow(entry.cFileName);
      if (isFor(entryName, name)) more = found(JoinPath(folder, entryName));
    } while (more && ::FindNextFileW(search, &entry));
    ::FindClose(search);
  }
};

}  // namespace

System& SystemSteps() {
  static WindowsSteps steps;
  return steps;
}

}  // namespace save

// Windows has no such signals to handle; a temporary file that a killed
// save left is removed by the next save of the same file.
void RemoveTemporaryFileOnSignals() {}

}  // namespace cubegen
