// The SAA1099's entries: the frequency table, reset, the port writes and the register decoder.
#include "sound/saa1099/saa1099.h"

#include <algorithm>
#include <string_view>

#include "machine/rounding.h"
#include "platform/resources.h"
#include "sound/saa1099/saa_controls.h"

namespace saa {

namespace {

constexpr double kFractionUnit = 8192;   // the resource's entries carry 13 fraction bits

// Octave registers 16 to 18 hold two channels each: the low nibble the even one, the high nibble the odd one.
void WriteOctaves(int first_channel, uint8_t value) {
  SAAtone[2 * first_channel + 1] = value & 7;
  SAAtone[2 * first_channel + 3] = (value >> 4) & 7;
}

// Enable registers 20 and 21: bit c for channel c; offset 0 the tone, 1 the noise.
void WriteEnables(int offset, uint8_t value) {
  for (int c = 0; c < kChannels; ++c) SAAen[2 * c + offset] = (value >> c) & 1;
}

void WriteEnvelope(int generator, uint8_t value) {
  uint8_t* env = &SAAenv[generator * kEnvFields];
  env[kEnvEnable] = (value >> 7) & 1;
  env[kEnvInvertRight] = value & 1;
  env[kEnvExternalClock] = (value >> 5) & 1;
  env[kEnvResolution] = (value >> 4) & 1;
  env[kEnvMode] = (value >> 1) & 7;
}

void WriteRegister(uint8_t reg, uint8_t value) {
  switch (reg) {
    case 0: case 1: case 2: case 3: case 4: case 5:
      SAAamp[reg] = value & 15;
      SAAamp[reg + 6] = value >> 4;
      return;
    case 8: case 9: case 10: case 11: case 12: case 13: SAAtone[2 * (reg - 8)] = value; return;
    case 16: WriteOctaves(0, value); return;
    case 17: WriteOctaves(2, value); return;
    case 18: WriteOctaves(4, value); return;
    case 20: WriteEnables(0, value); return;
    case 21: WriteEnables(1, value); return;
    case 22:
      SAAnoiseClk[0] = value & 3;
      SAAnoiseClk[1] = (value >> 4) & 3;
      return;
    case 24: WriteEnvelope(0, value); return;
    case 25: WriteEnvelope(1, value); return;
    case 28:
      SAAallOn = value & 1;
      SAAresetReq = (value >> 1) & 1;
      return;
    default: return;   // unused registers
  }
}

}  // namespace

void SAAInit() {
  const std::string_view resource = platform::FindResource("SAAT", 1);
  SAAfreqTab.fill(0);
  const size_t entries = std::min<size_t>(resource.size() / 4, kFreqEntries);
  for (size_t i = 0; i < entries; ++i) {
    const auto* b = reinterpret_cast<const uint8_t*>(resource.data() + 4 * i);
    const auto fixed = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                            static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    SAAfreqTab[i] = static_cast<int32_t>(numeric::RoundHalfEven(fixed / kFractionUnit));
  }
}

void SAAReset() {
  SAAenv.fill(0);
  SAAen.fill(0);
  SAAtone.fill(0);
  SAAamp.fill(0);
  SAAaddr = 0;
  SAAsilent = 1;
}

void SAAOut(uint8_t port, uint8_t value) {
  if (!Controls::Fsaa::Check2) SAAWrite(port, value);
}

void SAAWrite(uint8_t port, uint8_t value) {
  if (port & 1) {
    SAAaddr = value & 0x1F;
  } else {
    WriteRegister(SAAaddr, value);
  }
}

}  // namespace saa
