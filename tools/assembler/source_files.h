// Opening and saving the assembler window's sources: whole files as bytes, one character per byte.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace assembler {

// The message of every failure of the file panel.
inline constexpr const char* kFileOpenError = "File Open error!";

// The file's bytes as text; nothing, after the message, when no file was chosen or it cannot be read.
std::optional<std::string> OpenSource(const std::filesystem::path& folder, const std::string& name);

// What the message of a character the code page lacks says was done: the save writes nothing; Format,
// Del TABS and Convert tvcasm, which rebuild the editor through the code page, leave it as it is.
inline constexpr const char* kNothingSaved = "nothing was saved.";
inline constexpr const char* kNothingChanged = "nothing was changed.";

// Whether every character of the editor's text (UTF-8, lines ended by LF) has its byte in the
// sources' code page; when one has none, false after a message naming the first, its line and outcome.
bool Storable(std::string_view shown, std::string_view outcome = kNothingSaved);

// Writes the text as the file's whole content, replacing the old file only once the new one is
// written; false, after the message, when no name was given or the write fails (the message then
// goes on with the file's name and the reason).
bool SaveSource(const std::filesystem::path& folder, const std::string& name, const std::string& text);

// A double click on the listing: its text and CR LF into "RichTextBox.rtf" in the current
// directory (plain text despite the name); false after the message when it cannot be written.
bool SaveListing(const std::string& listing);

}  // namespace assembler
