// Entry points of the cassette recorder; the recorder itself is not built yet.
#include "peripherals/tape.h"

namespace Tape {

int TapeIn() { return 0; }
void TapeOut() {}
void TapeOpen(const std::string&) {}

}  // namespace Tape
