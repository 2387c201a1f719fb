#pragma once
// The command's templates: each read once, ready to give the script any
// number of times, and the script's size known from them before its first
// byte is written.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/tstrings.h"
#include "generator/cube_copies.h"
#include "generator/script.h"
#include "generator/template_file.h"

namespace cubegen {

/// The four templates of a folder, read once each, ready to give the script
/// any number of times.
class PreparedTemplates : public TemplateSource {
 public:
  /// Reads 1.s, 2.s, 3.s and 4.s from `templateDir`, in that order, through
  /// `load`. Raises what a load raises (EFOpenError with the template path,
  /// EOutOfCapacity).
  PreparedTemplates(std::string_view templateDir, const TemplateLoader& load);

  void AppendTemplate(PlainTemplate which, LineSink& script) override;
  void AppendCubeCopy(int n, LineSink& script) override;

 private:
  TStrings templates_[kPlainTemplateCount];
  CubeCopies copies_;  // of 4.s
};

/// The number of bytes of the script for `templates`. Raises EOutOfCapacity
/// when that is more than `capacity`, as a line list would.
std::uint64_t ScriptSize(PreparedTemplates& templates,
                         std::size_t capacity = TStrings::kMemoCapacity);

}  // namespace cubegen
