// The trap opcodes' Beep: a tone through the host's audio output, beside the machine's own sound.
#pragma once

#include <cstdint>
#include <vector>

namespace SoundFX {

// A square wave of the frequency (Hz) and length (ms) as unsigned 8-bit mono samples at the rate,
// 128 the zero line; a frequency below 1 Hz gives silence of that length.
std::vector<uint8_t> BeepTone(int frequency, int milliseconds, int rate);

// Plays the tone on an audio device of its own and returns when it has ended; where no device can be
// opened it waits the same length. Either way it returns no sooner than the length.
void Beep(int frequency, int milliseconds);

}  // namespace SoundFX
