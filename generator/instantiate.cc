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
  // The copy for cube 1 is the template itself: only the places change.
  two_.text.reserve(text.size());
  WalkPlaceholders(
      text, [&](std::string_view piece) { two_.text.append(piece); },
      [&] {
        one_.numbers.push_back(two_.text.size() - two_.numbers.size());
        two_.numbers.push_back(two_.text.size());
        two_.text.append("10");
      });
  one_.text = std::move(text);
}

std::string_view CubeCopies::For(int n) {
  assert(n >= 1 && n <= 99);
  Form& form = n < 10 ? one_ : two_;
  const char tens = static_cast<char>('0' + n / 10);
  const char ones = static_cast<char>('0' + n % 10);
  for (const std::size_t at : form.numbers) {
    if (n < 10) {
      form.text[at] = ones;
    } else {
      form.text[at] = tens;
      form.text[at + 1] = ones;
    }
  }
  return form.text;
}

}  // namespace cubegen
