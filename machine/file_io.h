// Reading and writing whole files: reads report a missing file, writes never lose the old one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace file_io {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWhole(const std::filesystem::path& path);

// Exactly size bytes: the file's first bytes, the rest 0 when it is shorter; nothing when it
// cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadPadded(const std::filesystem::path& path, size_t size);

// Writes a new file beside path and renames it over path; on failure path is untouched and
// error says why.
bool WriteSafely(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);

}  // namespace file_io
