// The TVC's own sound generator: a square-wave tone from ports 4 and 5, or the port-6 and tape levels.
#pragma once

namespace SoundFX {

// One frame into TVCsndBuf. Port 5 bit 4 with a pitch up to 4080 selects the tone, 195312.5 / (4096 - pitch) Hz
// (at most 11000) at +-7 * volume; otherwise the levels that DacBuf records are held from event to event.
// Clears DacBuf for the next frame and appends the frame to the TVC-sound recording while one runs.
void TVCSound();

}  // namespace SoundFX
