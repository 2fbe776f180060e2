// The cassette interface: port 0x59 reads a sample, ports 0x50 to 0x57 write an edge.
#pragma once

#include <string>

namespace Tape {

int TapeIn();     // consumes one cassette sample; non-zero is a high level
void TapeOut();   // one output edge

// Opens the cassette input file, without rewinding it.
void TapeOpen(const std::string& name);

}  // namespace Tape
