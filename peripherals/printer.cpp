// Entry point of the printer; the paper and its character map are not built yet.
#include "peripherals/printer.h"

namespace Printer {

void Senddata(uint8_t&) {}

}  // namespace Printer
