// The stereo mixer of all sound sources into one frame slot of MixBuf.
#pragma once

namespace SoundFX {

// Mixes every source's frame into slot SndFrame of MixBuf: the weighted sum plus 128, rounded half to
// even and clipped to 0 to 255. While "I/O card 2: SoundCard" is unchecked only the TVC generator is
// mixed. A slot outside 0 to 4 is not written.
void SoundMix();

}  // namespace SoundFX
