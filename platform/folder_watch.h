#pragma once
// Watching a folder's entries for changes: the system tells which names
// changed; what to make of that is the caller's. The folder is watched, not
// the files in it, so a file replaced by a rename (the way many editors
// save) is seen as well as one written in place.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cubegen {

/// What changed in the folder since the last look.
struct FolderChanges {
  /// The entries (UTF-8 names, no folder) created, written, renamed at
  /// either end, removed or given other attributes, in the order the system
  /// told them; a name may come more than once.
  std::vector<std::string> names;
  /// The system dropped changes (its queue ran over): any entry may have
  /// changed.
  bool lost = false;
  /// The folder itself was removed or moved away: no change comes after.
  /// (Windows keeps a watched folder that is removed until the watch ends,
  /// and tells it, if at all, as the read fails.)
  bool gone = false;

  bool Empty() const { return names.empty() && !lost && !gone; }
};

/// A watch on one folder's entries (not those of its subfolders), from its
/// start to its end.
class FolderWatch {
 public:
  virtual ~FolderWatch() = default;

  /// Waits until there are changes, or `timeout` has passed (no timeout:
  /// for as long as it takes), and returns every change there is by then;
  /// none when the time passed without one. Raises Exception("Cannot watch
  /// folder <path>", reason) when the system fails the watch.
  virtual FolderChanges Wait(std::optional<std::chrono::milliseconds> timeout) = 0;
};

/// Starts watching `folder`: every change after this call is reported by
/// the first Wait that follows it. Raises Exception("Cannot watch folder
/// <folder>", reason) when the folder cannot be watched (it is missing, it
/// is not a folder, the system's limit on watches is reached).
///
/// On Windows, Ctrl+C, Ctrl+Break and closing the console then end the
/// program at its next Wait rather than at once, so that the work between
/// two waits (a save) is never cut short; a second Ctrl+C ends it at once.
/// On POSIX a signal ends the program as it would without the watch.
std::unique_ptr<FolderWatch> WatchFolder(const std::string& folder);

}  // namespace cubegen
