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
/// for cube 1 and the copy for cube 10, each made when a cube first asks for
/// it, with the places of the cube number noted. The copy for any other cube
/// is one of the two with its digits put in.
class CubeCopies {
 public:
  /// Prepares the copies of `text`, which becomes the first form.
  explicit CubeCopies(std::string text = {});

  /// Prepares the copies of `text` instead, which must stay as it is until
  /// the next Prepare. The memory of the earlier forms is kept: a template
  /// read again for every cube then costs no fresh memory after the first,
  /// and one pass over its text for each copy.
  void Prepare(std::string_view text);

  /// The copy for cube n (1 to 99); valid until the next call. A copy of
  /// whole lines is the copies of its lines, since no placeholder spans a
  /// line break.
  std::string_view For(int n);

 private:
  // The template's text: the first form when the copies own it.
  std::string_view Source() const { return ownsSource_ ? std::string_view(one_) : source_; }

  // Makes `form` from the template with `number` at every place, finding
  // the places on the way when they are not known yet.
  void MakeForm(std::string& form, std::string_view number);

  std::string_view source_;  // the text given to Prepare
  bool ownsSource_ = true;
  std::string one_;  // the copy for cube 1, or the last cube of one digit
  std::string two_;  // the copy for cube 10, or the last cube of two digits
  bool oneMade_ = true;
  bool twoMade_ = false;
  // Where the k-th cube number stands in the template and in one_; in two_
  // it stands k bytes later, one digit longer for each number before it.
  std::vector<std::size_t> places_;
  bool placesFound_ = true;
};

}  // namespace cubegen
