#pragma once
// Template sets for the benchmarks, written into a folder on the fly so that
// the figures never depend on files checked in or lying around.

#include <string>

namespace cubegen::bench {

/// Writes a typical set into `dir` (which must exist): 1.s, 2.s and 3.s of
/// 50 to 200 lines and a 4.s of 30 lines with placeholders. Throws
/// std::runtime_error when a file cannot be written.
void WriteTypicalSet(const std::string& dir);

/// Writes a large set into `dir`: 1.s to 3.s as in the typical set and a
/// 4.s of 10,000 lines of about 55 bytes, one in four holding "c1" (some
/// 270,000 copied lines and 15 MB of script). Throws as WriteTypicalSet.
void WriteLargeSet(const std::string& dir);

/// The number of lines of 4.s in the large set.
inline constexpr int kLargeCubeLines = 10000;

}  // namespace cubegen::bench
