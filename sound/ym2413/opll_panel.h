// What the YM2413 window shows, without the window: instrument names, the frequency text, the scope
// points and the grid captions.
#pragma once

#include <string>

namespace YM2413 {

// The instrument named by the top nibble of 0x30 + c.
const char* InstrumentName(int instrument);

// A channel frequency as the window prints a single-precision number: up to seven significant digits.
std::string FrequencyText(float hz);

constexpr int kScopePoints = 221;   // samples 0..220 of the frame
// Height in a scope of a channel sample: an eighth of it, truncated toward zero, about the middle row.
inline int ScopeY(int sample) { return sample / 8 + 32; }

// Caption of grid label i: the decimal value of register i.
std::string GridCaption(int index);

}  // namespace YM2413
