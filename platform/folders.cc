#include "platform/folders.h"

#include "core/errors.h"
#include "platform/path.h"
#include "platform/system_reason.h"

namespace cubegen {

bool IsFolder(const std::string& path) { return WhyNoFolder(path).empty(); }

void MakeFolders(const std::string& path) {
  if (IsFolder(path)) return;
  if (NameTaken(path)) throw Exception("Cannot create folder " + path, "A file has that name");
  const std::string parent = ParentFolder(path);
  // A root, or a bare name in the current folder, has nothing above it to make.
  if (parent != path && parent != ".") MakeFolders(parent);
  if (const unsigned long code = MakeFolder(path); code != 0 && !IsFolder(path)) {
    throw Exception("Cannot create folder " + path, SystemReason(code));
  }
}

}  // namespace cubegen
