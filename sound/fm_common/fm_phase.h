// What the two FM chips share: an oscillator's phase step per output sample.
#pragma once

#include <algorithm>

namespace FmCommon {

// The oscillators advance at half the output rate; anything above 11000 Hz is stepped as 11000 Hz.
constexpr float kTopFrequency = 11000.0f;
constexpr float kStepRate = 11025.0f;

inline float PhaseStep(float hz) { return std::min(hz, kTopFrequency) / kStepRate; }

}  // namespace FmCommon
