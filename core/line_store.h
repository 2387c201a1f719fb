#pragma once
// LineStore: where a line list passes its lines on while a handler rebuilds
// it (TStrings::PassOnAfterClear): a memo's editor, which would otherwise
// take a second copy of the whole text once the handler ends.

#include <cstddef>
#include <string_view>

namespace cubegen {

class LineStore {
 public:
  virtual ~LineStore() = default;
  /// Empties the store.
  virtual void Clear() = 0;
  /// Appends `text`: whole lines, each followed by CR LF.
  virtual void Append(std::string_view text) = 0;
  /// A hint that the store will soon hold about `bytes` in all.
  virtual void Reserve(std::size_t bytes) = 0;
  /// All it holds; valid until it next changes.
  virtual std::string_view Text() const = 0;
};

}  // namespace cubegen
