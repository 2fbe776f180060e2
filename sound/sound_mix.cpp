// The mix, term by term in the order the sum is taken.
#include "sound/sound_mix.h"

#include <algorithm>
#include <array>

#include "machine/controls.h"
#include "machine/rounding.h"
#include "sound/ay8910/ay8910.h"
#include "sound/saa1099/saa1099.h"
#include "sound/sid/sid.h"
#include "sound/sn76489/sn76489.h"
#include "sound/sound_cells.h"
#include "sound/ym2413/ym2413.h"
#include "sound/ym3812/ym3812.h"

namespace SoundFX {

namespace {

struct MixTerm {
  const SampleBlock* left;
  const SampleBlock* right;
  double weight;
  bool on_card;   // a chip of the sound card, silent while the card is out
};

// The sum is taken in this order; only the SAA1099 differs between the sides.
const std::array<MixTerm, 7> kMixTerms = {{
    {&YM3812::OPLout, &YM3812::OPLout, 0.5, true},
    {&YM2413::OPLLout, &YM2413::OPLLout, 0.5, true},
    {&saa::SAAoutL, &saa::SAAoutR, 1.0, true},
    {&Sn76489::SNout, &Sn76489::SNout, 0.1, true},
    {&TVCsndBuf, &TVCsndBuf, 0.5, false},
    {&MSID::SIDout, &MSID::SIDout, 0.1, true},
    {&m8910::AYout, &m8910::AYout, 1.0, true},
}};

constexpr double kZeroLine = 128;

// A loud sum clips at the end of the byte it passes instead of wrapping round to the other end.
uint8_t ClippedByte(double sum) {
  return static_cast<uint8_t>(std::clamp<int64_t>(numeric::RoundHalfEven(sum), 0, 255));
}

}  // namespace

void SoundMix() {
  if (SndFrame < 0 || SndFrame >= kBlockFrames) return;
  const bool card_in = Controls::TScreen::xio2;
  uint8_t* out = &MixBuf[static_cast<size_t>(SndFrame) * kFrameSamples * 2];
  for (int i = 0; i < kFrameSamples; ++i) {
    double left = 0;
    double right = 0;
    for (const MixTerm& term : kMixTerms) {
      if (term.on_card && !card_in) continue;
      left += (*term.left)[i] * term.weight;
      right += (*term.right)[i] * term.weight;
    }
    out[2 * i] = ClippedByte(left + kZeroLine);
    out[2 * i + 1] = ClippedByte(right + kZeroLine);
  }
}

}  // namespace SoundFX
