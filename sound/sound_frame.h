// The per-frame sound pipeline the run loop drives at every frame end.
#pragma once

namespace SoundFX {

void SoundFrame();   // renders one frame into MixBuf and adds 1 to SndFrame
void SoundSync();    // waits until the audio output asks for the next block

}  // namespace SoundFX
