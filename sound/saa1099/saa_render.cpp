// The SAA1099's frame: noise, tones and envelopes into the work blocks, the channel levels, the output,
// the envelope shape labels and, once per 100 ms block, the oscilloscopes.
#include <algorithm>
#include <cmath>

#include "machine/random.h"
#include "machine/rounding.h"
#include "sound/saa1099/saa1099.h"
#include "sound/saa1099/saa_controls.h"

namespace saa {

namespace {

constexpr int kSamples = SoundFX::kFrameSamples;
constexpr double kToneRate = 11000;        // the tone step's divisor (not the 11025 of the others)
constexpr double kFlipRate = 11025;        // two state flips per period at 22050 samples per second
constexpr double kNoiseHz[3] = {10500, 6500, 4000};   // noise clock selects 0 to 2; 3 follows a channel
constexpr double kEnvTop = 250;
constexpr int kOutputTop = 120;
constexpr int kScopeFrame = 4;             // the fifth frame of a block redraws the oscilloscopes
constexpr int kScopeBase = 32;

constexpr const char* kShapeTexts[8] = {"_________", "---------", "\\________", "\\|\\|\\|\\|\\",
                                        "/\\_______", "/\\/\\/\\/\\/", "/|_______",  "/|/|/|/|/"};

int64_t Round(double value) { return numeric::RoundHalfEven(value); }

// F(c): the tone frequency of channel c in whole hertz.
double Freq(int channel) {
  const int octave = SAAtone[2 * channel + 1] & 7;
  return SAAfreqTab[octave * 256 + SAAtone[2 * channel]];
}

// Noise generator n: a fresh random byte at the start of the frame and at every half period.
void Noise(int n, LevelBlock& out) {
  const int select = SAAnoiseClk[n] & 3;
  const double step = (select == 3 ? 2 * Freq(3 * n) : kNoiseHz[select]) / kFlipRate;
  double phase = 0;
  bool state = true;
  bool previous = false;
  uint8_t noise = 0;
  for (uint8_t& sample : out) {
    if (phase >= 1) {
      phase -= 1;
      state = !state;
    }
    phase += step;
    if (state != previous) noise = static_cast<uint8_t>(Round(static_cast<double>(numeric::Rnd()) * 255));
    sample = noise;
    previous = state;
  }
}

void Tones() {
  for (int c = 0; c < kChannels; ++c) {
    const double step = Freq(c) / kToneRate;
    double& phase = SAAphase[c];
    double& state = SAAphase[c + kChannels];
    for (int k = 0; k < kSamples; ++k) {
      if (phase >= 1) {
        phase -= 1;
        state = state == 0 ? 255 : 0;
      }
      SAAsquare[k * kChannels + c] = static_cast<uint8_t>(state);
      phase += step;
    }
  }
}

// What a phase of 1 or more does to an envelope before the sample is taken.
enum class Wrap { None, Subtract, SubtractAndFlatten, Flatten };

struct EnvShape {
  bool kept_phase;     // the repetitive modes continue from frame to frame
  Wrap wrap;
  double (*level)(double phase, double height);
};

double Zero(double, double) { return 0; }
double Top(double, double) { return kEnvTop; }
double Decay(double phase, double height) { return (1 - phase) * height; }
double Attack(double phase, double height) { return phase * height; }
double Triangle(double phase, double height) { return phase <= 0.5 ? 2 * phase * height : 2 * (1 - phase) * height; }
double Valley(double phase, double) { return std::abs(phase - 0.5) * 2 * kEnvTop; }

// The single modes (2, 4, 6) start at phase 0 and height 250 in every frame.
constexpr EnvShape kEnvShapes[8] = {
    {false, Wrap::None, Zero},                   // 0
    {false, Wrap::None, Top},                    // 1
    {false, Wrap::SubtractAndFlatten, Decay},    // 2 single decay
    {true, Wrap::Subtract, Decay},               // 3 repetitive decay
    {false, Wrap::Flatten, Triangle},            // 4 single triangle
    {true, Wrap::Subtract, Valley},              // 5 repetitive triangle
    {false, Wrap::SubtractAndFlatten, Attack},   // 6 single attack
    {true, Wrap::Subtract, Attack},              // 7 repetitive attack
};

// Envelope e is clocked by channel 1 (e = 0) or channel 4 (e = 1), at a quarter of its frequency, an eighth
// when the resolution bit is 0.
void Envelope(int e, LevelBlock& out) {
  const uint8_t* env = &SAAenv[e * kEnvFields];
  const EnvShape& shape = kEnvShapes[env[kEnvMode] & 7];
  double clock = Freq(e == 0 ? 1 : 4) / 4;
  if (env[kEnvResolution] == 0) clock /= 2;
  const double step = clock / kFlipRate;
  float phase = shape.kept_phase ? SAAenvPhase[e] : 0.0f;
  double height = kEnvTop;
  for (uint8_t& level : out) {
    if (phase >= 1) {
      if (shape.wrap == Wrap::Subtract || shape.wrap == Wrap::SubtractAndFlatten) phase -= 1;
      if (shape.wrap == Wrap::SubtractAndFlatten || shape.wrap == Wrap::Flatten) height = 0;
    }
    level = static_cast<uint8_t>(Round(shape.level(phase, height)));
    phase = static_cast<float>(phase + step);
  }
  if (shape.kept_phase) SAAenvPhase[e] = phase;
}

uint8_t ChannelLevel(uint8_t square, uint8_t noise, double divisor, int amplitude, bool tone_on, bool noise_on) {
  int64_t level = tone_on ? Round(square / divisor * amplitude) : 0;
  if (noise_on) level = Round(noise / 31.0 * amplitude + static_cast<double>(level));
  return static_cast<uint8_t>(level);
}

void ChannelLevels() {
  for (int c = 0; c < kChannels; ++c) {
    const double divisor = c < 3 ? 31 : 30;
    const LevelBlock& noise = c < 3 ? SAAnoise0 : SAAnoise1;
    const bool tone_on = SAAen[2 * c] != 0;
    const bool noise_on = SAAen[2 * c + 1] != 0;
    for (int k = 0; k < kSamples; ++k) {
      const int i = k * kChannels + c;
      SAAmixL[i] = ChannelLevel(SAAsquare[i], noise[k], divisor, SAAamp[c], tone_on, noise_on);
      SAAmixR[i] = ChannelLevel(SAAsquare[i], noise[k], divisor, SAAamp[c + kChannels], tone_on, noise_on);
    }
  }
}

// Envelope 0 shapes channel 2 and envelope 1 channel 5; "invert right" turns the right side's level over.
void ApplyEnvelope(int e, const LevelBlock& levels) {
  const uint8_t* env = &SAAenv[e * kEnvFields];
  if (env[kEnvEnable] == 0) return;
  const int c = e == 0 ? 2 : 5;
  for (int k = 0; k < kSamples; ++k) {
    const int i = k * kChannels + c;
    const double level = levels[k];
    SAAmixL[i] = static_cast<uint8_t>(Round(SAAmixL[i] / 255.0 * level));
    SAAmixR[i] = static_cast<uint8_t>(Round(SAAmixR[i] / 255.0 * (env[kEnvInvertRight] ? 255 - level : level)));
  }
}

void Synthesize() {
  if (SAAresetReq == 1) {
    SAAReset();
    SAAresetReq = 0;
    return;
  }
  if (SAAallOn == 0) return;
  if (Controls::Fsaa::Check11) SAAen[2 * 2] = 1;
  if (Controls::Fsaa::Check12) SAAen[2 * 5] = 1;
  Noise(0, SAAnoise0);
  Noise(1, SAAnoise1);
  Tones();
  Envelope(0, SAAenv0Buf);
  Envelope(1, SAAenv1Buf);
  ChannelLevels();
  ApplyEnvelope(0, SAAenv0Buf);
  ApplyEnvelope(1, SAAenv1Buf);
}

void Output() {
  for (int k = 0; k < kSamples; ++k) {
    int left = 0;
    int right = 0;
    for (int c = 0; c < kChannels; ++c) {
      left += SAAmixL[k * kChannels + c];
      right += SAAmixR[k * kChannels + c];
    }
    SAAoutL[k] = static_cast<int16_t>(std::min<int64_t>(Round(left / 8.0), kOutputTop));
    SAAoutR[k] = static_cast<int16_t>(std::min<int64_t>(Round(right / 8.0), kOutputTop));
  }
}

void DrawScopes() {
  for (int c = 0; c < kChannels; ++c) {
    for (int b = 0; b < Controls::Fsaa::kScopePoints; ++b) {
      Controls::Fsaa::Pic1[c][b] = static_cast<int16_t>(Round(SAAmixR[b * kChannels + c] / 10.0) + kScopeBase);
    }
  }
  ++Controls::Fsaa::Pic1Drawn;
}

}  // namespace

void SAARender() {
  int amplitudes = 0;
  for (uint8_t a : SAAamp) amplitudes += a;
  SAAsilent = amplitudes == 0 ? 1 : 0;
  if (SAAsilent) {
    SAAoutL = SoundFX::Silence;
    SAAoutR = SoundFX::Silence;
    return;
  }
  for (ChannelBlock* block : {&SAAsquare, &SAAmixL, &SAAmixR}) block->fill(0);
  for (LevelBlock* block : {&SAAnoise0, &SAAnoise1, &SAAenv0Buf, &SAAenv1Buf}) block->fill(0);
  Synthesize();
  Output();
  Controls::Fsaa::Label8 = kShapeTexts[SAAenv[kEnvMode] & 7];
  Controls::Fsaa::Label9 = kShapeTexts[SAAenv[kEnvFields + kEnvMode] & 7];
  if (SoundFX::SndFrame == kScopeFrame) DrawScopes();
}

}  // namespace saa
