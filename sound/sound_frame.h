// The per-frame sound pipeline the run loop drives at every frame end, and its pacing by the audio output.
#pragma once

namespace SoundFX {

// Start-up: WavImage (one second of 8-bit mono silence), WavPos 0, DacBuf cleared.
void SoundInit();

// The TVC generator, the six chips while "I/O card 2: SoundCard" is checked (in the table's order), the mix
// into slot SndFrame of MixBuf, then SndFrame + 1. With the card off the chips neither render nor sound.
void SoundFrame();

// After the fifth frame: unless "Max" is checked, waits (yielding, 1 ms steps) until the audio output has
// asked for the next block, clears the request, fills any frame slots a nested run left empty, starts a new
// block and appends the finished one to the mixed-sound recording.
void SoundSync();

// True while the audio output (or its stand-in clock) paces the emulation: "Max" is not checked.
bool FramesPaced();

// After every frame end of the current build: while the frames are paced, waits (yielding, 1 ms steps)
// for the next frame's 20 ms wall-clock slot, so that every frame is shown for its own 20 ms.
void FrameWait();

// A run of the machine starts: the frame slots count from now, not from where an earlier run left them.
void RestartFrameSlots();

}  // namespace SoundFX
