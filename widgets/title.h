#pragma once
// The application's title, from the program file's name: the rule is the
// tool's; only the case mapping of letters is each toolkit's.

#include <functional>
#include <string>
#include <string_view>

namespace cubegen {

/// Lower-cases UTF-8 text by the toolkit's own case mapping.
using LowerCase = std::function<std::string(std::string_view)>;

/// The title for a program file path: its name without the folder, cut
/// before the first period, every character but the first lower-cased by
/// `lowerCase`. The first character stays as it is, however many bytes it
/// takes; a byte that starts no character counts as one.
std::string TitleFor(std::string_view programFile, const LowerCase& lowerCase);

}  // namespace cubegen
