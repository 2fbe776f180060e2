// The envelope shapes: how the phase wraps and what it does at half a period, and the ramp it gives.
#include "sound/ay8910/ay_envelope.h"

#include <array>

namespace m8910 {

namespace {

enum class AtHalf {
  Nothing,
  Hold,   // the phase stays at 0.5: the ramp's end level is kept, also in later frames
  Stop,   // the phase goes back to 0 and stops: the level at phase 0 for the rest of the frame
  Fold,   // half a period is taken off: the ramp repeats every half period
};

enum class Ramp {
  Fall,       // 1 - 2p
  Rise,       // 2p
  FallRise,   // a fall over the first half of a period, a rise over the second
  RiseFall,   // a rise, then a fall
};

struct Shape {
  bool wraps_at_one;   // a whole period is taken off when the phase reaches 1
  AtHalf at_half;
  Ramp ramp;
};

constexpr Shape kFallOnce = {false, AtHalf::Hold, Ramp::Fall};   // \___
constexpr Shape kRiseOnce = {true, AtHalf::Stop, Ramp::Rise};    // /|__ each frame

constexpr std::array<Shape, 16> kShapes = {{
    kFallOnce, kFallOnce, kFallOnce, kFallOnce,
    kRiseOnce, kRiseOnce, kRiseOnce, kRiseOnce,
    {true, AtHalf::Fold, Ramp::Fall},         // 8:  \|\|
    kFallOnce,                                // 9:  \___
    {true, AtHalf::Nothing, Ramp::FallRise},  // 10: \/\/
    {true, AtHalf::Stop, Ramp::Fall},         // 11: \|-- each frame
    {false, AtHalf::Fold, Ramp::Rise},        // 12: /|/|
    {false, AtHalf::Hold, Ramp::Rise},        // 13: /---
    {true, AtHalf::Nothing, Ramp::RiseFall},  // 14: /\/\/
    kRiseOnce,                                // 15: /|__ each frame
}};

float RampLevel(Ramp ramp, float phase) {
  switch (ramp) {
    case Ramp::Fall: return 1 - 2 * phase;
    case Ramp::Rise: return 2 * phase;
    case Ramp::FallRise: return phase < 0.5f ? 1 - 2 * phase : 2 * phase - 1;
    case Ramp::RiseFall: return phase < 0.5f ? 2 * phase : 1 - 2 * (phase - 0.5f);
  }
  return 0;
}

}  // namespace

float EnvelopeStep(int32_t shape_number, float& phase, double& step) {
  const Shape& shape = kShapes[shape_number & 15];
  phase = static_cast<float>(phase + step);
  if (shape.wraps_at_one && phase >= 1) phase -= 1;
  switch (shape.at_half) {
    case AtHalf::Nothing:
      break;
    case AtHalf::Hold:
      if (phase >= 0.5f) {
        phase = 0.5f;
        step = 0;
      }
      break;
    case AtHalf::Stop:
      if (phase >= 0.5f) {
        phase = 0;
        step = 0;
      }
      break;
    case AtHalf::Fold:
      // A step above half a period (envelope period 0) would leave the phase growing past the ramp.
      while (phase >= 0.5f) phase -= 0.5f;
      break;
  }
  return RampLevel(shape.ramp, phase);
}

}  // namespace m8910
