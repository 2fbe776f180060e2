// What the media loaders and writers share: refusing a missing name, and reporting a failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "machine/file_io.h"

namespace Media {

// Shows text in an "Error" box.
void ReportError(const std::string& text);

// True when the file list gave a name; otherwise says that nothing was selected.
bool FileSelected(const std::string& name);

// True when a name to save under was typed; otherwise says that none was given.
bool NameTyped(const std::string& name);

// At most limit bytes of a regular file (a longer one is refused unread, or read in part with
// Excess::Truncate), or nothing after saying why: it cannot be read, is not a file, is too large,
// or is shorter than minimum (then too_short follows its name in the message).
std::optional<std::vector<uint8_t>> ReadReported(const std::filesystem::path& path, uint64_t limit,
                                                 file_io::Excess excess, size_t minimum = 0,
                                                 const std::string& too_short = "");

// Writes the file safely (the old one survives a failure) and reports a failure.
bool WriteReported(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace Media
