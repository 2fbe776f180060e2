// The TVC's character codes for the Hungarian accented letters of a Windows-1250 text.
#pragma once

#include <cstdint>

namespace assembler {

// The TVC code of a Windows-1250 character code: the eighteen accented capitals and small
// letters of Hungarian move to 0x80..0x88 and 0x90..0x98, every other code stays.
int32_t TVCASC(int32_t code);

}  // namespace assembler
