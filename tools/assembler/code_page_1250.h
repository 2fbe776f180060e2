// Windows-1250 (Central European) text, the assembler's character set, to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace CodePage1250 {

// Each byte as its character; the five unassigned bytes stand for the control codes of the same value.
std::string ToUtf8(std::string_view text);

// Each character as its byte; a character the code page lacks becomes "?".
std::string FromUtf8(std::string_view text);

}  // namespace CodePage1250
