#include "generator/instantiate.h"

#include <cassert>
#include <utility>

namespace cubegen {

namespace {

// Calls `piece` with each stretch of `line` between placeholders and
// `number` with the position in the copy where a cube number goes.
template <typename Piece, typename Number>
void WalkPlaceholders(std::string_view line, Piece piece, Number number) {
  // Placeholders never overlap ("c1" holds no "c" after its "1"), so copying
  // the stretches between them replaces each exactly once.
  std::size_t from = 0;
  for (std::size_t hit = line.find("c1"); hit != std::string_view::npos;
       hit = line.find("c1", hit + 2)) {
    piece(line.substr(from, hit + 1 - from));  // up to and with the "c"
    number();
    from = hit + 2;
  }
  piece(line.substr(from));
}

}  // namespace

void InstantiateLine(std::string_view line, std::string_view number, std::string& out) {
  out.clear();
  WalkPlaceholders(
      line, [&](std::string_view piece) { out.append(piece); }, [&] { out.append(number); });
}

void AppendCubeCopy(LineSink& script, const TStrings& tmpl, int n) {
  // A placeholder never spans a line break, so the copy of the template's
  // whole text is the copies of its lines, each still followed by CR LF:
  // one pass over the text instead of one per line.
  // Kept from cube to cube (and run to run): a large template's copy then
  // costs no fresh memory after the first.
  static thread_local std::string copy;
  InstantiateLine(tmpl.Text(), std::to_string(n), copy);
  script.AddText(copy);
}

CubeCopies::CubeCopies(std::string text) {
  // Counted first so that the second form and its places are taken at their
  // final size: growing them would copy a large template and touch twice the
  // memory.
  std::size_t count = 0;
  WalkPlaceholders(
      text, [](std::string_view) {}, [&] { ++count; });
  numbers_.reserve(count);
  two_.reserve(text.size() + count);
  WalkPlaceholders(
      text, [&](std::string_view piece) { two_.append(piece); },
      [&] {
        numbers_.push_back(two_.size());
        two_.append("10");
      });
  // The copy for cube 1 is the template itself: only the places change.
  one_ = std::move(text);
}

std::string_view CubeCopies::For(int n) {
  assert(n >= 1 && n <= 99);
  const char ones = static_cast<char>('0' + n % 10);
  if (n < 10) {
    for (std::size_t k = 0; k < numbers_.size(); ++k) one_[numbers_[k] - k] = ones;
    return one_;
  }
  const char tens = static_cast<char>('0' + n / 10);
  for (const std::size_t at : numbers_) {
    two_[at] = tens;
    two_[at + 1] = ones;
  }
  return two_;
}

}  // namespace cubegen
