// The SN76489's register decoder: tone latch, data, attenuation and noise bytes, and its port entry.
#include "sound/sn76489/sn76489.h"

#include <cmath>

#include "machine/controls.h"

namespace Sn76489 {

void SNInit() { SNReset(); }

void SNReset() {
  for (Channel& channel : SNchan) channel.Att = 15;
  SNsilent = 1;
}

void SNOut(uint8_t port, uint8_t value) {
  if (!Controls::FSN76489::Check3) SNWrite(port, value);
}

// The high nibble says what the byte is; a byte with bit 7 clear is data for the latched tone channel.
void SNWrite(uint8_t, uint8_t value) {
  const int low = value & 15;
  switch (value & 0xF0) {
    case 0x80: case 0xA0: case 0xC0:   // tone latch of channel 0, 1, 2: low four period bits
      SNlatch = static_cast<uint8_t>(((value & 0xF0) - 0x80) / 0x20);
      SNchan[SNlatch].Lo = low;
      return;
    case 0x90: case 0xB0: case 0xD0:   // attenuation of channel 0, 1, 2; latches the channel too
      SNlatch = static_cast<uint8_t>(((value & 0xF0) - 0x90) / 0x20);
      SNchan[SNlatch].Att = static_cast<uint8_t>(low);
      return;
    case 0xE0:                         // noise control: rate and periodic restart
      SNchan[kNoise].Hi = value & 3;
      SNchan[kNoise].Fb = static_cast<uint8_t>(value & 4);
      return;
    case 0xF0:                         // noise attenuation; the latch stays on its tone channel
      SNchan[kNoise].Att = static_cast<uint8_t>(low);
      return;
    default:                           // data: the high six period bits of the latched tone channel
      SNchan[SNlatch].Hi = value & 0x3F;
      return;
  }
}

int32_t TonePeriod(int channel) { return SNchan[channel].Hi * 16 + SNchan[channel].Lo; }

int32_t ClockOf(int32_t period) {
  return static_cast<int32_t>(std::floor(3579545.0 / (period == 0 ? 1 : period) / 32));
}

}  // namespace Sn76489
