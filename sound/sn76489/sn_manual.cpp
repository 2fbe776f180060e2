// The SN76489 manual editor's timer tick.
#include "sound/sn76489/sn_manual.h"

#include "sound/sn76489/sn76489.h"

namespace Sn76489 {

namespace {

constexpr uint8_t kPort = 0x30;   // SNWrite ignores the port

void Write(int32_t byte) { SNWrite(kPort, static_cast<uint8_t>(byte)); }

}  // namespace

std::array<std::string, 3> ManualTick(const ManualEditor& editor) {
  std::array<std::string, 3> labels;
  for (int c = 0; c < 3; ++c) {
    // Scroll value 666 gives period 358: latch byte 0x80 + 6 (its low nibble), data byte 22, and
    // the label ClockOf(358) = 312.
    const int32_t period = 1024 - editor.HScroll3[c];
    Write(0x80 + 0x20 * c + (period & 15));
    Write(period / 16);
    labels[c] = std::to_string(ClockOf(period));
  }
  for (int c = 0; c < 3; ++c) Write(0x90 + 0x20 * c + (15 - editor.HScroll4[c]));
  Write(0xF0 + (15 - editor.HScroll4[3]));
  // Noise control byte: the rate 0 to 3 in the low two bits, plus 4 for the periodic restart that
  // SNRender tests as Fb == 4.
  Write(0xE0 + editor.HScroll3[3] + (editor.Check2 ? 4 : 0));
  return labels;
}

}  // namespace Sn76489
