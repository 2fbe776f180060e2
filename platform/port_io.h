// Writes to a real PC I/O port, where the process is allowed to; never fails the emulation.
#pragma once

#include <cstdint>

namespace platform {

void Out32(uint16_t port, uint16_t value);

}  // namespace platform
