#include "widgets/run_handler.h"

#include <exception>

#include "core/errors.h"
#include "widgets/scintilla_memo.h"

namespace cubegen {

std::optional<HandlerError> RunHandlerOver(std::span<ScintillaMemo* const> memos,
                                           const std::function<void()>& handler,
                                           const std::function<void(bool busy)>& busy) {
  std::optional<HandlerError> failure;
  // The first failure is the one shown.
  auto guarded = [&](const std::function<void()>& step) {
    try {
      step();
    } catch (const std::exception& error) {
      if (!failure) failure = HandlerError{MessageOf(error), ReasonOf(error)};
    } catch (...) {
      if (!failure) failure = HandlerError{"Unknown error", ""};
    }
  };
  busy(true);
  guarded([&] {
    for (ScintillaMemo* memo : memos) memo->PullLines();
    handler();
  });
  guarded([&] {
    for (ScintillaMemo* memo : memos) memo->PushLines();
  });
  busy(false);
  return failure;
}

}  // namespace cubegen
