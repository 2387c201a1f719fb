#pragma once
// UTF-8 <-> UTF-16 for paths and arguments at the edge of a system that
// speaks UTF-16 (Windows): the program keeps UTF-8 inside and converts only
// where it calls the system.

#include <string>
#include <string_view>

namespace cubegen {

/// The UTF-16 form of `utf8`. A lone surrogate encoded in three bytes (as
/// Utf8FromUtf16 writes it) comes back as that surrogate; every byte that is
/// not part of a well-formed sequence becomes U+FFFD. Never fails.
std::u16string Utf16FromUtf8(std::string_view utf8);

/// The UTF-8 form of `utf16`. A lone surrogate, which a file name on Windows
/// may hold, is written in three bytes like any other code point, so that
/// Utf16FromUtf8 gives the same name back. Never fails.
std::string Utf8FromUtf16(std::u16string_view utf16);

}  // namespace cubegen
