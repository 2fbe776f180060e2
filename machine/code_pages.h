// The 8-bit code pages of the emulator's texts: OEM 852 (the monitors' and printer's terminal font),
// Windows-1250 (the assembler's sources) and Windows-1252 (disk-image names), to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace CodePages {

enum class Page { Oem852, Windows1250, Windows1252 };

std::string ToUtf8(std::string_view text, Page page);

// Each character as its byte; a character the page lacks, or a cut-off sequence, becomes "?".
std::string FromUtf8(std::string_view text, Page page);

}  // namespace CodePages
