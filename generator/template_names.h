#pragma once
// The names the generated lines use without defining them, which some
// template must define. Each block that writes such names gives them in a
// table its writer reads too, so what the check asks for is what the lines
// use.

#include <string>
#include <string_view>
#include <vector>

namespace cubegen {

/// The kinds of name, in the order a report lists them.
enum class NameKind {
  kCornerCoordinate,
  kTextureVertex,
  kMaterial,
  kButtonObservable,
  kRotationVariable,
  kRotationProcedure
};
inline constexpr int kNameKindCount = 6;

/// What a report calls a kind: "corner coordinates", "texture vertices",
/// "materials", "button observables", "rotation variables", "rotation
/// procedures".
std::string_view KindTitle(NameKind kind);

/// A name the templates must define: one name, or with `perCube` one for
/// every cube, the cube prefix followed by `text` ("_blf_x").
struct TemplateName {
  NameKind kind;
  std::string text;
  bool perCube = false;

  /// The name for cube n: the prefix and `text` for a per-cube name, `text`
  /// for any other.
  std::string For(int n) const { return perCube ? "c" + std::to_string(n) + text : text; }
};

using TemplateNames = std::vector<TemplateName>;

}  // namespace cubegen
