/*
 * Passes the text's bytes unconverted to the chosen standard stream and never returns false.
 */
#include "platform/console.h"
#include "platform/safe_file.h"

namespace cubegen {

bool WriteText(TextStream stream, std::string_view text) {
  (stream == TextStream::kOutput ? StandardOutput() : StandardError()).Write(text);
  return true;
}

}  // namespace cubegen
