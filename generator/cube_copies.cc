#include "generator/cube_copies.h"

#include <cassert>
#include <utility>

namespace cubegen {

namespace {

// Calls `visit` with the place of the "1" of every placeholder in `text`.
// Placeholders never overlap ("c1" holds no "c" after its "1").
template <typename Visit>
void ForEachPlace(std::string_view text, Visit visit) {
  for (std::size_t hit = text.find("c1"); hit != std::string_view::npos;
       hit = text.find("c1", hit + 2)) {
    visit(hit + 1);
  }
}

}  // namespace

CubeCopies::CubeCopies(std::string text) : one_(std::move(text)) { FindPlaces(); }

void CubeCopies::Prepare(std::string_view text) {
  one_.assign(text);
  FindPlaces();
}

void CubeCopies::FindPlaces() {
  // Counted first so that the list is taken at its final size: growing it
  // would touch twice the memory for a large template.
  std::size_t count = 0;
  ForEachPlace(one_, [&](std::size_t) { ++count; });
  places_.clear();
  places_.reserve(count);
  ForEachPlace(one_, [&](std::size_t at) { places_.push_back(at); });
  twoMade_ = false;
}

void CubeCopies::MakeSecondForm() {
  // The stretches between the places come from the first form, whose digits
  // may already be another cube's: only the places differ.
  two_.clear();
  two_.reserve(one_.size() + places_.size());
  std::size_t from = 0;
  for (const std::size_t at : places_) {
    two_.append(one_, from, at - from);
    two_.append("10");
    from = at + 1;
  }
  two_.append(one_, from);
  twoMade_ = true;
}

std::string_view CubeCopies::For(int n) {
  assert(n >= 1 && n <= 99);
  const char ones = static_cast<char>('0' + n % 10);
  if (n < 10) {
    for (const std::size_t at : places_) one_[at] = ones;
    return one_;
  }
  if (!twoMade_) MakeSecondForm();
  const char tens = static_cast<char>('0' + n / 10);
  for (std::size_t k = 0; k < places_.size(); ++k) {
    two_[places_[k] + k] = tens;
    two_[places_[k] + k + 1] = ones;
  }
  return two_;
}

}  // namespace cubegen
