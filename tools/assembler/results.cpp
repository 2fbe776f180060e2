// Messages of the assembler's error codes.
#include "tools/assembler/results.h"

namespace assembler {

std::string ResultMessage(int32_t code, Pass pass) {
  switch (code) {
    case kSyntaxError: return "Syntax Error!";
    case kOverflowError: return "OverFlow Error!";
    case kJumpTooBig: return "Jump too Big!";
    case kExistingName: return "Existing name!";
    // Every other code, kInternalError included, gives the internal message, and its P1 or P2
    // tells which pass failed.
    default: return pass == Pass::One ? "Internal Error P1!" : "Internal Error P2!";
  }
}

}  // namespace assembler
