// The I/O port map: every IN and OUT of the processor goes through these two routines.
#pragma once

#include <cstddef>
#include <cstdint>

namespace z80 {

uint8_t PortIn(uint8_t port);
void PortOut(uint8_t port, uint8_t value);

// Trace caps of the unanswered-port list: a read clears it above 100 entries, a write above 35.
constexpr size_t kReadTraceCap = 100;
constexpr size_t kWriteTraceCap = 35;

}  // namespace z80
