// What the two FM chips share: an oscillator's phase step per output sample, and register-number texts.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

namespace FmCommon {

// The oscillators advance at half the output rate; anything above 11000 Hz is stepped as 11000 Hz.
constexpr float kTopFrequency = 11000.0f;
constexpr float kStepRate = 11025.0f;

inline float PhaseStep(float hz) { return std::min(hz, kTopFrequency) / kStepRate; }

// A register number as the grids name it under the mouse: upper-case hexadecimal, no leading zeros.
inline std::string RegisterNumber(int index) {
  char text[12];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(index));
  return text;
}

}  // namespace FmCommon
