#include <windows.h>

#include <atomic>
#include <cstddef>

#include "core/errors.h"
#include "platform/folder_watch.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"

namespace cubegen {

namespace {

// Every way an entry's content or presence can change: created, removed or
// renamed (file and folder names), written, grown or cut, its attributes
// changed (read-only set or cleared).
constexpr DWORD kChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                           FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE |
                           FILE_NOTIFY_CHANGE_ATTRIBUTES;

// Set when the user asks the program to end (Ctrl+C, Ctrl+Break, closing
// the console); the next Wait ends it.
HANDLE EndAsked() {
  static const HANDLE asked = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return asked;
}

BOOL WINAPI AskToEnd(DWORD type) {
  static std::atomic<bool> askedBefore{false};
  // A second request is not made to wait: the system's own handler ends
  // the program at once.
  if (askedBefore.exchange(true)) return FALSE;
  ::SetEvent(EndAsked());
  // Closing the console ends the program as soon as this handler returns:
  // it waits for the next Wait to end it first.
  if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) ::Sleep(INFINITE);
  return TRUE;
}

class DirectoryWatch : public FolderWatch {
 public:
  explicit DirectoryWatch(const std::string& folder) : folder_(folder) {
    handle_ =
        ::CreateFileW(SystemPath(folder).c_str(), FILE_LIST_DIRECTORY,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) Fail();
    overlapped_.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (overlapped_.hEvent == nullptr || !EndAsked()) {
      const DWORD error = ::GetLastError();
      Close();
      Fail(error);
    }
    // The system gathers changes from the first read on: issued now, so
    // that none after this constructor is missed.
    if (!Issue()) {
      const DWORD error = ::GetLastError();
      Close();
      Fail(error);
    }
    ::SetConsoleCtrlHandler(AskToEnd, TRUE);
  }
  ~DirectoryWatch() override {
    ::SetConsoleCtrlHandler(AskToEnd, FALSE);
    Close();
  }
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  FolderChanges Wait(std::optional<std::chrono::milliseconds> timeout) override {
    FolderChanges changes;
    if (gone_) {
      changes.gone = true;
      return changes;
    }
    const HANDLE events[] = {overlapped_.hEvent, EndAsked()};
    const DWORD waited = ::WaitForMultipleObjects(
        2, events, FALSE, timeout ? static_cast<DWORD>(timeout->count()) : INFINITE);
    if (waited == WAIT_OBJECT_0 + 1) ::ExitProcess(STATUS_CONTROL_C_EXIT);
    if (waited == WAIT_TIMEOUT) return changes;
    if (waited != WAIT_OBJECT_0) Fail();
    DWORD bytes = 0;
    if (!::GetOverlappedResult(handle_, &overlapped_, &bytes, FALSE)) {
      if (!FolderWentAway(::GetLastError())) Fail();
      gone_ = changes.gone = true;
      return changes;
    }
    // No bytes: the system's buffer ran over and it kept nothing.
    if (bytes == 0) changes.lost = true;
    for (std::size_t at = 0; bytes > 0;) {
      const auto* entry = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer_ + at);
      changes.names.push_back(
          Narrow(std::wstring_view(entry->FileName, entry->FileNameLength / sizeof(WCHAR))));
      if (entry->NextEntryOffset == 0) break;
      at += entry->NextEntryOffset;
    }
    if (!Issue()) {
      if (!FolderWentAway(::GetLastError())) Fail();
      gone_ = changes.gone = true;
    }
    return changes;
  }

 private:
  bool Issue() {
    ::ResetEvent(overlapped_.hEvent);
    return ::ReadDirectoryChangesW(handle_, buffer_, sizeof buffer_, FALSE, kChanges, nullptr,
                                   &overlapped_, nullptr) != 0;
  }

  // A watched folder that is removed fails the read with one of these.
  static bool FolderWentAway(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_FILE_NOT_FOUND ||
           error == ERROR_PATH_NOT_FOUND || error == ERROR_DELETE_PENDING;
  }

  void Close() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      // The read under way writes into buffer_ until it is cancelled.
      if (::CancelIoEx(handle_, &overlapped_) || ::GetLastError() != ERROR_NOT_FOUND) {
        DWORD bytes = 0;
        ::GetOverlappedResult(handle_, &overlapped_, &bytes, TRUE);
      }
      ::CloseHandle(handle_);
      handle_ = INVALID_HANDLE_VALUE;
    }
    if (overlapped_.hEvent != nullptr) ::CloseHandle(overlapped_.hEvent);
    overlapped_.hEvent = nullptr;
  }

  [[noreturn]] void Fail(DWORD error = ::GetLastError()) {
    throw Exception("Cannot watch folder " + folder_, SystemReason(error));
  }

  std::string folder_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped_{};
  bool gone_ = false;
  // Within 64 KiB: a folder on a network share takes no larger buffer.
  alignas(DWORD) unsigned char buffer_[64 * 1024 - 64];
};

}  // namespace

std::unique_ptr<FolderWatch> WatchFolder(const std::string& folder) {
  return std::make_unique<DirectoryWatch>(folder);
}

}  // namespace cubegen
