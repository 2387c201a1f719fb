#pragma once
// How a form runs one of its handlers, as a button's click does: every
// memo's Lines take what the user typed, the handler runs, and every memo
// whose Lines changed shows them in one update, also when the handler
// failed. The error that ended it (or a failure while taking or showing the
// memos) comes back for the form to show, after the memos show what the
// handler left. No exception leaves it. For the length of the run (taking
// and showing the memos included) the form shows it is busy: a large
// script takes a moment, and a Save's dialog is part of its handler.

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace cubegen {

class ScintillaMemo;

/// What ended a handler: the message and the system's reason (or empty).
struct HandlerError {
  std::string message;
  std::string reason;
};

/// `busy` is called with true before the run and with false after it,
/// whatever happened; it must not throw.
std::optional<HandlerError> RunHandlerOver(std::span<ScintillaMemo* const> memos,
                                           const std::function<void()>& handler,
                                           const std::function<void(bool busy)>& busy);

}  // namespace cubegen
