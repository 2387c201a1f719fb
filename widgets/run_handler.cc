#include "widgets/run_handler.h"

#include <exception>
#include <optional>
#include <string>

#include "core/errors.h"
#include "widgets/application.h"
#include "widgets/scintilla_memo.h"

namespace cubegen {

namespace {

// What ended a handler: the message and the system's reason (or empty).
struct HandlerError {
  std::string message;
  std::string reason;
};

}  // namespace

void RunHandlerOver(std::span<ScintillaMemo* const> memos, const std::function<void()>& handler,
                    const std::function<void(bool busy)>& busy, ApplicationBase& application) {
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
    if (handler) handler();
  });
  guarded([&] {
    for (ScintillaMemo* memo : memos) memo->PushLines();
  });
  busy(false);
  if (failure) application.ShowMessage(failure->message, failure->reason);
}

}  // namespace cubegen
