#pragma once
// The per-cube copies of template 4.s, which is written as the script of
// cube 1: in the copy for cube n every "1" directly preceded by "c" (in the
// template as read, never in the copy) becomes n in decimal; every other
// byte passes unchanged. This is the only place that knows the rule.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cubegen {

/// The copies of one template for every cube, made from two forms: the copy
/// for cube 1 (the template itself) and, once a cube of two digits asks for
/// it, the copy for cube 10, each with the places of the cube number noted.
/// The copy for any other cube is one of the two with its digits put in.
class CubeCopies {
 public:
  /// Prepares the copies of `text`, which becomes the first form.
  explicit CubeCopies(std::string text = {});

  /// Prepares the copies of `text` instead, keeping the memory of the
  /// earlier forms: a template read again for every cube then costs no
  /// fresh memory after the first.
  void Prepare(std::string_view text);

  /// The copy for cube n (1 to 99); valid until the next call. A copy of
  /// whole lines is the copies of its lines, since no placeholder spans a
  /// line break.
  std::string_view For(int n);

 private:
  void FindPlaces();
  void MakeSecondForm();

  std::string one_;  // the copy for cube 1, or the last cube of one digit
  std::string two_;  // the copy for cube 10, or the last cube of two digits
  bool twoMade_ = false;
  // Where the k-th cube number stands in one_; in two_ it stands k bytes
  // later, one digit longer for each number before it.
  std::vector<std::size_t> places_;
};

}  // namespace cubegen
