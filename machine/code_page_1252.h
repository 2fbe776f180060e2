// Windows-1252, the ANSI code page of the emulator's texts, decoded to UTF-8 for display.
#pragma once

#include <string>
#include <string_view>

namespace CodePage1252 {

std::string ToUtf8(std::string_view text);

}  // namespace CodePage1252
