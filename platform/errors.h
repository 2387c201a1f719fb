#pragma once
// The error model of the tool: an action raises an error carrying its exact
// message; whoever runs the action (the window's error box, the command's
// stderr line) shows the message. The types let callers and tests tell the
// failures apart without parsing text.

#include <stdexcept>
#include <string>

namespace cubegen {

/// Base of every error the tool raises; what() is the message as shown.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A file could not be opened for reading: "Cannot open file <path>".
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::string& path) : Exception("Cannot open file " + path) {}
};

/// A file could not be created or replaced: "Cannot create file <path>".
class EFCreateError : public Exception {
 public:
  explicit EFCreateError(const std::string& path) : Exception("Cannot create file " + path) {}
};

/// Fewer bytes reached the file than were written: "Stream write error".
class EWriteError : public Exception {
 public:
  EWriteError() : Exception("Stream write error") {}
};

/// A text would pass the memo capacity: "Text exceeds memo capacity".
class EOutOfCapacity : public Exception {
 public:
  EOutOfCapacity() : Exception("Text exceeds memo capacity") {}
};

/// The message of an error that ended an action: an error of the tool's own
/// carries its message; exhausted memory reads "Out of memory", whatever the
/// library calls it; anything else its own text.
std::string MessageOf(const std::exception& error);

/// The message as the error box and the command show it: a period is
/// appended unless the message is empty or its last character's code is at
/// or below that of ".".
std::string DisplayMessage(const std::string& message);

}  // namespace cubegen
