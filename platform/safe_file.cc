#include "platform/safe_file.h"

namespace cubegen {

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  WriteFileAtomically(path, bytes.size(), [bytes](ByteWriter& out) { out.Write(bytes); });
}

}  // namespace cubegen
