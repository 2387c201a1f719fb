/*
 * Passes both strings through DisplayMessage before choosing where they go, so a replacement
 * display receives what the box would.
 */
#include "widgets/application.h"

#include "core/errors.h"

namespace cubegen {

void ApplicationBase::ShowMessage(const std::string& message, const std::string& reason) {
  const std::string text = DisplayMessage(message);
  const std::string because = DisplayMessage(reason);
  if (display_) {
    display_(title_, text, because);
  } else {
    ShowErrorBox(text, because);
  }
}

}  // namespace cubegen
