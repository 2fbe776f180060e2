// What the media loaders and writers share: refusing a missing name, and reporting a failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Media {

// Shows text in an "Error" box.
void ReportError(const std::string& text);

// True when the file list gave a name; otherwise says that nothing was selected.
bool FileSelected(const std::string& name);

// True when a name to save under was typed; otherwise says that none was given.
bool NameTyped(const std::string& name);

// Writes the file safely (the old one survives a failure) and reports a failure.
bool WriteReported(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace Media
