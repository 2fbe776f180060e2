// The assembler's line results: a byte count, or one of these error codes.
#pragma once

#include <cstdint>
#include <string>

namespace assembler {

inline constexpr int32_t kSyntaxError = -1;     // a malformed line, or an undefined name
inline constexpr int32_t kOverflowError = -2;   // a value outside its range
inline constexpr int32_t kJumpTooBig = -3;      // a relative jump that cannot reach its label
inline constexpr int32_t kExistingName = -4;    // a label defined a second time
inline constexpr int32_t kInternalError = -10;  // no opcode row fits, or the line's processing failed

enum class Pass { One, Two };

// The message the status line shows for a failing line's code.
std::string ResultMessage(int32_t code, Pass pass);

}  // namespace assembler
