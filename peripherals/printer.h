// The printer port's receiving end: a strobe hands over the data latch.
#pragma once

#include <cstdint>

namespace Printer {

// Maps code in place to the paper's character set and appends it to the paper.
void Senddata(uint8_t& code);

}  // namespace Printer
