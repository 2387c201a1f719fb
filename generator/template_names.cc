/*
 * Gives each name kind its report title.
 */
#include "generator/template_names.h"

namespace cubegen {

std::string_view KindTitle(NameKind kind) {
  // Indexed by the enum's value, so the order must follow NameKind.
  static constexpr std::string_view kTitles[kNameKindCount] = {
      "corner coordinates", "texture vertices",   "materials",
      "button observables", "rotation variables", "rotation procedures"};
  return kTitles[static_cast<int>(kind)];
}

}  // namespace cubegen
