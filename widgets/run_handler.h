#pragma once
// How a form runs one of its handlers, as a button's click does: the
// handler runs (the memos' Lines hold what the user typed), and every memo
// whose Lines changed shows them in one update, also when the handler
// failed. Then the error that ended it (or a failure while showing the
// memos) is shown in the application's error box, after the memos show what
// the handler left. No exception leaves it, so none reaches the toolkit's
// event loop. For the length of the run (showing the memos included) the
// form shows it is busy: a large script takes a moment, and a Save's dialog
// is part of its handler.

#include <functional>
#include <span>

namespace cubegen {

class ApplicationBase;
class ScintillaMemo;

/// Runs `handler` (nothing when empty) over `memos`, showing what ended it
/// through `application`. `busy` is called with true before the run and
/// with false after it, whatever happened; it must not throw.
void RunHandlerOver(std::span<ScintillaMemo* const> memos, const std::function<void()>& handler,
                    const std::function<void(bool busy)>& busy, ApplicationBase& application);

}  // namespace cubegen
