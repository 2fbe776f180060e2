// The 8-bit code pages of the emulator's texts: OEM 852 (the monitors' and printer's terminal font),
// Windows-1250 (the assembler's sources) and Windows-1252 (disk-image names), to and from UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace CodePages {

enum class Page { Oem852, Windows1250, Windows1252 };

std::string ToUtf8(std::string_view text, Page page);

// Each character as its byte; a character the page lacks, or a cut-off sequence, becomes "?".
std::string FromUtf8(std::string_view text, Page page);

// A character of a UTF-8 text that a page lacks: where its sequence starts, how many bytes it takes
// and its code (U+FFFD for a stray byte or a cut-off sequence, which take one byte).
struct Missing {
  size_t offset;
  size_t length;
  char32_t code;
};

// The first character that FromUtf8 would turn into "?"; nothing when the page holds them all.
std::optional<Missing> FirstMissing(std::string_view text, Page page);

}  // namespace CodePages
