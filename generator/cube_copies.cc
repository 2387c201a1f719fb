#include "generator/cube_copies.h"

#include <cassert>
#include <utility>

namespace cubegen {

namespace {

// Calls `visit` with the place of the "1" of every placeholder in `text`, in
// order. Placeholders never overlap ("c1" holds no "c" after its "1").
template <typename Visit>
void ForEachPlace(std::string_view text, Visit visit) {
  for (std::size_t hit = text.find("c1"); hit != std::string_view::npos;
       hit = text.find("c1", hit + 2)) {
    visit(hit + 1);
  }
}

}  // namespace

CubeCopies::CubeCopies(std::string text) : one_(std::move(text)) {
  // Counted first so that the list is taken at its final size: growing it
  // would touch twice the memory for a large template.
  std::size_t count = 0;
  ForEachPlace(one_, [&](std::size_t) { ++count; });
  places_.reserve(count);
  ForEachPlace(one_, [&](std::size_t at) { places_.push_back(at); });
}

void CubeCopies::Prepare(std::string_view text) {
  source_ = text;
  ownsSource_ = false;
  oneMade_ = twoMade_ = placesFound_ = false;
}

void CubeCopies::MakeForm(std::string& form, std::string_view number) {
  const std::string_view source = Source();
  form.clear();
  form.reserve(source.size() + places_.size() * (number.size() - 1));
  std::size_t from = 0;
  // The stretches between the places come from the template, whose digits
  // (when it is the first form) may already be another cube's.
  const auto put = [&](std::size_t at) {
    form.append(source.substr(from, at - from));
    form.append(number);
    from = at + 1;
  };
  if (placesFound_) {
    for (const std::size_t at : places_) put(at);
  } else {
    places_.clear();
    ForEachPlace(source, [&](std::size_t at) {
      places_.push_back(at);
      put(at);
    });
    placesFound_ = true;
  }
  form.append(source.substr(from));
}

std::string_view CubeCopies::For(int n) {
  assert(n >= 1 && n <= 99);
  const char ones = static_cast<char>('0' + n % 10);
  if (n < 10) {
    if (!oneMade_) MakeForm(one_, "1");
    oneMade_ = true;
    for (const std::size_t at : places_) one_[at] = ones;
    return one_;
  }
  if (!twoMade_) MakeForm(two_, "10");
  twoMade_ = true;
  const char tens = static_cast<char>('0' + n / 10);
  for (std::size_t k = 0; k < places_.size(); ++k) {
    two_[places_[k] + k] = tens;
    two_[places_[k] + k + 1] = ones;
  }
  return two_;
}

}  // namespace cubegen
