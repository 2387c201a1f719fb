#pragma once
// The system's own words for why it refused (POSIX or Windows half).

#include <string>

namespace cubegen {

/// The system's text for an error code (errno on POSIX, GetLastError on
/// Windows), as UTF-8 without a final period or line break.
std::string SystemReason(unsigned long code);

}  // namespace cubegen
