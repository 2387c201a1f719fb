#pragma once
// The progress of a long run on the program's taskbar button, the one place
// the system gives a window for it that leaves the window's own form as
// designed. The run's length is not known ahead, so the button shows that
// work goes on (the indeterminate state), not a share done.

#include <windows.h>

struct ITaskbarList3;

namespace cubegen {

class TaskbarProgress {
 public:
  TaskbarProgress() = default;
  ~TaskbarProgress();
  TaskbarProgress(const TaskbarProgress&) = delete;
  TaskbarProgress& operator=(const TaskbarProgress&) = delete;

  /// The button of `window` (a top-level window) shows that work goes on.
  /// Does nothing where the system has no taskbar list.
  void Busy(HWND window);

  /// The button shows no progress again. Does nothing when it showed none.
  void Done();

  /// Whether the button shows progress now.
  bool Shown() const { return window_ != nullptr; }

 private:
  ITaskbarList3* list_ = nullptr;
  bool tried_ = false;     // the list was asked for once
  HWND window_ = nullptr;  // the window whose button shows progress
};

}  // namespace cubegen
