// The I/O port map: every IN and OUT of the processor goes through these two routines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace z80 {

uint8_t PortIn(uint8_t port);
void PortOut(uint8_t port, uint8_t value);

// Trace caps of the unanswered-port list: a read clears it above 100 entries, a write above 35.
constexpr size_t kReadTraceCap = 100;
constexpr size_t kWriteTraceCap = 35;

// CRTCReg cell 18 holds the selected register index, as written to the even CRTC ports.
constexpr int kCrtcIndexCell = 18;
constexpr uint8_t kCrtcIndexMask = 0x1F;

// Value mask of each CRTC register on a data write; 0xFF takes the value as it is.
constexpr std::array<uint8_t, 18> kCrtcMask = {0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x1F, 0x7F, 0x7F, 0xF3,
                                                0x1F, 0x7F, 0x1F, 0x3F, 0xFF, 0x3F, 0xFF, 0x3F, 0xFF};

}  // namespace z80
