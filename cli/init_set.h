#pragma once
// Starting a template set of one's own: the installed examples copied into
// a folder, never over a set that is there.

#include <string>

namespace cubegen {

/// Copies 1.s to 4.s of `examples` into `folder`, byte for byte, making
/// `folder` (and the folders above it) when missing. Raises, with nothing
/// changed, when `folder` holds any of the four names already or an example
/// cannot be read (EFOpenError); when a copy cannot be written, raises what
/// the save raised after removing the copies it made.
void InitTemplateSet(const std::string& examples, const std::string& folder);

/// What the command says after InitTemplateSet: what it did, and the
/// command to run next.
std::string InitReport(const std::string& examples, const std::string& folder);

}  // namespace cubegen
