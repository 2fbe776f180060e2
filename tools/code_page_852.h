// Code page 852 (OEM Latin-2) text to UTF-8, for showing the monitors' character columns.
#pragma once

#include <string>
#include <string_view>

namespace CodePage852 {

std::string ToUtf8(std::string_view text);

}  // namespace CodePage852
