#pragma once
// The error model of the tool: an action raises an error carrying its exact
// message; whoever runs the action (the window's error box, the command's
// stderr line) shows the message. An error the system caused also carries
// the system's reason ("No such file or directory"), kept apart from the
// message so the message stays the same whatever the reason. The types let
// callers and tests tell the failures apart without parsing text.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace cubegen {

/// Base of every error the tool raises; what() is the message as shown.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message, std::string reason = {})
      : std::runtime_error(message), reason_(std::move(reason)) {}

  /// Why the system refused, in its own words without a final period, or ""
  /// when the tool itself found the fault.
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

/// `path` as a message shows it: as it is, unless it holds a control
/// character (a line break, a terminal's escape code), when it is quoted as
/// the shell writes such a name ('a'$'\n''b'), so that a name can neither
/// forge a line of its own nor drive the terminal.
std::string ShownPath(std::string_view path);

/// A file could not be opened for reading: "Cannot open file <path>".
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::string& path, std::string reason = {})
      : Exception("Cannot open file " + ShownPath(path), std::move(reason)) {}
};

/// A file could not be created or replaced: "Cannot create file <path>".
class EFCreateError : public Exception {
 public:
  explicit EFCreateError(const std::string& path, std::string reason = {})
      : Exception("Cannot create file " + ShownPath(path), std::move(reason)) {}
};

/// Fewer bytes reached the file than were written: "Stream write error".
class EWriteError : public Exception {
 public:
  explicit EWriteError(std::string reason = {})
      : Exception("Stream write error", std::move(reason)) {}
};

/// The reader of a pipe closed its end before every byte was written (a
/// pipe into `head`). A failed write like any other, which the command
/// tells apart so that it can end quietly.
class EPipeClosed : public EWriteError {
 public:
  using EWriteError::EWriteError;
};

/// A text would pass the memo capacity: "Text exceeds memo capacity".
class EOutOfCapacity : public Exception {
 public:
  /// `reason` says what passed the capacity (a template, the script).
  explicit EOutOfCapacity(std::string reason = {})
      : Exception("Text exceeds memo capacity", std::move(reason)) {}
};

/// The reason given when the tool refuses a file that is neither a regular
/// file nor a folder (a FIFO, socket or device), for which the system has
/// no word of its own.
inline constexpr char kNotRegularFile[] = "Not a regular file";

/// The reason given when a file's bytes changed while it was read: what was
/// read may be neither the old content nor the new.
inline constexpr char kChangedWhileRead[] = "it changed while it was read";

/// The reason given when a template read more than once in a run (4.s, for
/// each cube) differs from its first reading.
inline constexpr char kChangedDuringRun[] = "it changed during the run";

/// The message of an error that ended an action: an error of the tool's own
/// carries its message; exhausted memory reads "Out of memory", whatever the
/// library calls it; anything else its own text.
std::string MessageOf(const std::exception& error);

/// The system's reason an error carries, or "" (for every error not of the
/// tool's own too).
std::string ReasonOf(const std::exception& error);

/// The message as the error box and the command show it: a period is
/// appended unless the message is empty or its last character's code is at
/// or below that of ".".
std::string DisplayMessage(const std::string& message);

/// The one line the command writes for an error: the message, then ": " and
/// the reason when there is one, with the period rule applied to the whole.
std::string DisplayLine(const std::exception& error);

}  // namespace cubegen
