#include <errno.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "core/errors.h"
#include "platform/folder_watch.h"
#include "platform/system_reason.h"

namespace cubegen {

namespace {

// Every way an entry's content or presence can change: written (also by a
// writer that keeps the file open), closed after writing, created, removed,
// renamed in or out, its mode changed (which may make it readable or not).
constexpr std::uint32_t kEntryEvents =
    IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;
constexpr std::uint32_t kFolderEvents = IN_DELETE_SELF | IN_MOVE_SELF;

class InotifyWatch : public FolderWatch {
 public:
  explicit InotifyWatch(const std::string& folder) : folder_(folder) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) Fail();
    if (::inotify_add_watch(fd_, folder.c_str(), kEntryEvents | kFolderEvents | IN_ONLYDIR) < 0) {
      const int error = errno;
      ::close(fd_);
      Fail(error);
    }
  }
  ~InotifyWatch() override { ::close(fd_); }
  InotifyWatch(const InotifyWatch&) = delete;
  InotifyWatch& operator=(const InotifyWatch&) = delete;

  FolderChanges Wait(std::optional<std::chrono::milliseconds> timeout) override {
    FolderChanges changes;
    pollfd ready{fd_, POLLIN, 0};
    const int waited = ::poll(&ready, 1, timeout ? static_cast<int>(timeout->count()) : -1);
    // An interrupted wait is one that ended early without a change.
    if (waited < 0 && errno != EINTR) Fail();
    if (waited > 0) ReadAll(changes);
    return changes;
  }

 private:
  // Takes every event the kernel holds, until a read finds none.
  void ReadAll(FolderChanges& changes) {
    // Room for many events, and at least for one with the longest name.
    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && errno == EAGAIN) return;
      if (got <= 0) Fail();
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->mask & IN_Q_OVERFLOW) changes.lost = true;
        if (event->mask & (kFolderEvents | IN_IGNORED)) changes.gone = true;
        if ((event->mask & kEntryEvents) && event->len > 0) {
          changes.names.emplace_back(event->name, ::strnlen(event->name, event->len));
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  [[noreturn]] void Fail(int error = errno) {
    throw Exception("Cannot watch folder " + folder_, SystemReason(error));
  }

  std::string folder_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<FolderWatch> WatchFolder(const std::string& folder) {
  return std::make_unique<InotifyWatch>(folder);
}

}  // namespace cubegen
