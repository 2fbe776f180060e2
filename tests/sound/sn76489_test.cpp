// The SN76489: its bytes through the ports, tone rate and amplitude counted from the frames, the noise's
// draws from the shared generator and its periodic restart, silence, the oscilloscopes and the manual editor.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chip_probe.h"
#include "machine/ports.h"
#include "machine/rounding.h"
#include "sound/sound_chips.h"
#include "sound/sound_frame.h"
#include "sound/sn76489/sn_manual.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using namespace Sn76489;

// Each test starts from a cleared chip, with manual mode off, no scope callback and the frame
// counter at 0, so no earlier test's latch, phases or noise count carry over.
class Sn76489Test : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    SNchan = {};
    SNlatch = 0;
    // The restart tests count noise frames from here; restarted_in_last sets the same 1 so the
    // restarts fall on frames 10, 20 and 30.
    SNnoiseTick = 1;
    SNphase = {};
    SNstate = {};
    SNInit();
    Controls::FSN76489::Check3 = false;
    ScopeDrawn = nullptr;
    // Oscilloscopes are drawn only when this counter is 4, so it starts at 0 to keep renders from
    // drawing unasked.
    SoundFX::SndFrame = 0;
  }
  void TearDown() override {
    ScopeDrawn = nullptr;
    Controls::FSN76489::Check3 = false;
    SoundFixture::TearDown();
  }

  // Every byte goes to 0x30; the first test shows 0xFD reaches the chip as well.
  static void Write(std::initializer_list<int> bytes) {
    for (int b : bytes) z80::PortOut(0x30, static_cast<uint8_t>(b));
  }
  // Tone channel c at period n and attenuation att, through the latch, data and attenuation bytes.
  static void Tone(int c, int n, int att) {
    // The latch byte carries the channel in bits 5 and 6 and the period's low four bits, the data
    // byte the rest, then the attenuation byte follows: Tone(1, 300, 0) writes 0xAC, 18 and 0xB0.
    Write({0x80 + 0x20 * c + (n & 15), n >> 4, 0x90 + 0x20 * c + att});
  }

  // One channel's samples over n frames.
  static std::vector<int16_t> Channel(int c, int frames) {
    std::vector<int16_t> out;
    for (int f = 0; f < frames; ++f) {
      SNRender();
      // SNwave holds kChannels values per sample, so channel c of sample k sits at k * kChannels +
      // c.
      for (int k = 0; k < SoundFX::kFrameSamples; ++k) out.push_back(SNwave[k * kChannels + c]);
    }
    return out;
  }
};

TEST_F(Sn76489Test, BytesThroughThePortsSetPeriodsAttenuationsAndNoise) {
  struct Case {
    std::vector<int> bytes;
    std::array<int, 3> periods;
    std::array<int, 4> atts;
    int rate, fb, latch;
  };
  // The period is the data byte's low six bits above the latched nibble: 0x8E then 0x16 gives 22 *
  // 16 + 14 = 366, and 0x7F keeps 63 for 63 * 16 + 1 = 1009.
  const Case cases[] = {
      {{0x8E, 0x16}, {366, 0, 0}, {15, 15, 15, 15}, 0, 0, 0},
      {{0xA5, 0x3F}, {0, 1013, 0}, {15, 15, 15, 15}, 0, 0, 1},
      {{0xC1, 0x7F}, {0, 0, 1009}, {15, 15, 15, 15}, 0, 0, 2},            // data keeps six bits
      {{0xB3, 0x05}, {0, 80, 0}, {15, 3, 15, 15}, 0, 0, 1},               // an attenuation latches too
      {{0xC0, 0xF2, 0x09}, {0, 0, 144}, {15, 15, 15, 2}, 0, 0, 2},        // not after the noise attenuation
      {{0xA0, 0xE7, 0x01}, {0, 16, 0}, {15, 15, 15, 15}, 3, 4, 1},        // nor after the noise control
      {{0xE3, 0xE5}, {0, 0, 0}, {15, 15, 15, 15}, 1, 4, 0},
      {{0x9F, 0xD0, 0x8A, 0x02}, {42, 0, 0}, {15, 15, 0, 15}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    SNchan = {};
    SNInit();
    SNlatch = 0;
    bool other = false;   // both ports reach the chip
    // The ports alternate byte by byte, 0x30 first, so each case passes through both.
    for (int b : c.bytes) z80::PortOut((other = !other) ? 0x30 : 0xFD, static_cast<uint8_t>(b));
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(TonePeriod(ch), c.periods[ch]) << ch;
    for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(SNchan[ch].Att, c.atts[ch]) << ch;
    EXPECT_EQ(SNchan[kNoise].Hi, c.rate);
    EXPECT_EQ(SNchan[kNoise].Fb, c.fb);
    EXPECT_EQ(SNlatch, c.latch);
  }
}

TEST_F(Sn76489Test, ManualModeDropsTheMachinesWritesOnly) {
  Controls::FSN76489::Check3 = true;
  Write({0x85, 0x10, 0x92});
  EXPECT_EQ(TonePeriod(0), 0);
  EXPECT_EQ(SNchan[0].Att, 15);
  // SNWrite is not dropped while Check3 is set, so the editor's bytes still reach the channels.
  SNWrite(0x30, 0x92);   // the editor's own writes go in
  EXPECT_EQ(SNchan[0].Att, 2);
  Controls::FSN76489::Check3 = false;
  Write({0x85, 0x10});
  EXPECT_EQ(TonePeriod(0), 0x105);
}

TEST_F(Sn76489Test, ResetSilencesButKeepsPeriodsAndNoiseSettings) {
  Tone(1, 300, 0);
  // Noise control 6 gives rate 2 and feedback 4; 0xF4 sets the noise attenuation, which the reset
  // then puts back to 15.
  Write({0xE6, 0xF4});
  SNReset();
  for (const auto& ch : SNchan) EXPECT_EQ(ch.Att, 15);
  EXPECT_EQ(TonePeriod(1), 300);
  EXPECT_EQ(SNchan[kNoise].Hi, 2);
  EXPECT_EQ(SNchan[kNoise].Fb, 4);
}

TEST_F(Sn76489Test, ToneRateFollowsThePeriodOverOneSecond) {
  // 50 frames are one second: the rising edges count 3579545 / N / 32 hertz, at most 11000.
  struct Case { int period; int clock; int hertz; };
  // 3579545 / 32 is 111860 for periods 0 and 1, and 111860 / 254 is 440; the sound caps every rate
  // at 11000.
  const Case cases[] = {{0, 111860, 11000}, {1, 111860, 11000}, {3, 37286, 11000}, {254, 440, 440},
                        {358, 312, 312},    {500, 223, 223},     {1023, 109, 109}};
  int c = 0;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.period);
    // The channel cycles 1, 2, 0, so each tone channel is measured.
    c = (c + 1) % 3;
    SNInit();
    SNphase = {};
    Tone(c, t.period, 0);
    EXPECT_EQ(ClockOf(t.period), t.clock);
    EXPECT_NEAR(RisingEdges(Channel(c, 50)), t.hertz, 1);
  }
}

TEST_F(Sn76489Test, AmplitudeFollowsAttenuationAndSilentChannelsGiveZero) {
  for (int att : {0, 1, 7, 14}) {
    SCOPED_TRACE(att);
    SNInit();
    Tone(0, 1000, 15);   // period set but attenuated to off
    Tone(1, 200, att);
    SNRender();
    int16_t high = 0, low = 0;
    for (int k = 0; k < SoundFX::kFrameSamples; ++k) {
      EXPECT_EQ(SNwave[k * kChannels + 0], 0);
      EXPECT_EQ(SNout[k], SNwave[k * kChannels + 1]);
      high = std::max(high, SNout[k]);
      low = std::min(low, SNout[k]);
    }
    // The amplitude is (15 - att) * 20: attenuation 7 swings between +160 and -160, and channel 0
    // at 15 adds nothing to SNout.
    EXPECT_EQ(high, (15 - att) * 20);
    EXPECT_EQ(low, -(15 - att) * 20);
  }
}

TEST_F(Sn76489Test, AllAttenuationsOffGiveExactSilenceAndLeaveEverythingElse) {
  Tone(0, 100, 15);
  SNphase = {0.25f, 0.5f, 0.75f, 0.125f};
  // The 77s show that a silent frame writes zeros over the whole buffer.
  SNout.fill(77);
  int drawn = 0;
  ScopeDrawn = [&drawn] { ++drawn; };
  SoundFX::SndFrame = 4;
  SNRender();
  EXPECT_EQ(SNsilent, 1);
  EXPECT_TRUE(std::all_of(SNout.begin(), SNout.end(), [](int16_t v) { return v == 0; }));
  EXPECT_EQ(SNphase[0], 0.25f);
  EXPECT_EQ(drawn, 0);
  // 0xFE sets the noise attenuation to 14, so one channel below 15 is enough for the frame to
  // render.
  Write({0xF0 + 14});   // one attenuation below 15 renders the frame
  SNRender();
  EXPECT_EQ(SNsilent, 0);
  EXPECT_EQ(drawn, 1);
}

TEST_F(Sn76489Test, NoiseTicksAtTheRateOfItsClock) {
  // The noise draws one number per tick, two ticks per period of its clock: 2 * 3579545 / N / 32 a second.
  struct Case { int control; int tone2_period; int draws; };
  const Case cases[] = {{0xE0, 0, 2 * 5593}, {0xE1, 0, 2 * 2796}, {0xE2, 0, 2 * 1398}, {0xE3, 254, 2 * 440},
                        {0xE3, 0, 2 * 11000}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.control);
    SNInit();
    SNphase = {};
    // Tone 2 is attenuated to 15 and unheard, yet its period still drives rate 3: 254 gives 2 *
    // 440 draws, period 0 the capped 2 * 11000.
    Tone(2, t.tone2_period, 15);
    Write({t.control, 0xF0});
    numeric::Reseed(1234);
    Channel(kNoise, 50);
    EXPECT_NEAR(DrawsSince(1234, 23000), t.draws, 1);
  }
}

TEST_F(Sn76489Test, NoiseLevelsAreTheGeneratorsNumbersRounded) {
  Write({0xE0, 0xF5});   // rate 0, amplitude 200
  numeric::Reseed(99);
  const auto noise = Channel(kNoise, 1);
  numeric::Reseed(99);
  // Two ticks per clock period at 22050 samples a second is 5593 / 11025 a sample; the phase first
  // passes 1 at the second sample, so sample 0 is still -200 and the first draw lands at k = 1.
  const float step = static_cast<float>(5593 / 11025.0);
  float phase = 0;
  int state = 0;
  for (int k = 0; k < SoundFX::kFrameSamples; ++k) {
    phase += step;
    if (phase >= 1) {
      phase -= 1;
      state = static_cast<int>(numeric::RoundHalfEven(numeric::Rnd()));
    }
    // Attenuation 5 gives (15 - 5) * 20 = 200, and a draw that rounds to 0 gives -200.
    ASSERT_EQ(noise[k], state ? 200 : -200) << k;
  }
}

TEST_F(Sn76489Test, PeriodicNoiseRestartsTheGeneratorEveryTenRenderedFrames) {
  // After a frame that restarts the sequence, the generator is only that frame's ticks past the seed.
  auto restarted_in_last = [](int control, const std::vector<bool>& silent_frames) {
    SNchan = {};
    SNInit();
    SNnoiseTick = 1;
    SNphase = {};
    Write({control, 0xF0});
    numeric::Reseed(5);
    for (bool silent : silent_frames) {
      // 0xFF puts the noise at attenuation 15 while the tones stay at 15 from SNInit, so the whole
      // chip is silent and the frame is not counted; 0xF0 makes it sound again.
      Write({silent ? 0xFF : 0xF0});
      SNRender();
    }
    return DrawsSince(kPeriodicNoiseSeed, 300) >= 0;
  };
  std::vector<int> restarts;
  for (int frames = 1; frames <= 30; ++frames) {
    if (restarted_in_last(0xE4, std::vector<bool>(frames, false))) restarts.push_back(frames);
  }
  EXPECT_EQ(restarts, (std::vector<int>{10, 20, 30}));
  // White noise, control 0xE0 without bit 2, never goes back to the periodic seed.
  for (int frames : {10, 20}) EXPECT_FALSE(restarted_in_last(0xE0, std::vector<bool>(frames, false))) << frames;
  // Silent frames are not counted: with two of them the tenth rendered frame is the twelfth.
  std::vector<bool> with_silence(12, false);
  with_silence[3] = with_silence[7] = true;
  EXPECT_TRUE(restarted_in_last(0xE4, with_silence));
  with_silence.pop_back();
  EXPECT_FALSE(restarted_in_last(0xE4, with_silence));
}

TEST_F(Sn76489Test, OscilloscopesAreDrawnInTheFifthFrameOfABlock) {
  Tone(0, 100, 0);
  Tone(2, 700, 9);
  Write({0xE1, 0xF3});
  int drawn = 0;
  ScopeDrawn = [&drawn] { ++drawn; };
  // Frames 0 to 3 of the block render without drawing.
  for (int frame = 0; frame < 4; ++frame) {
    SoundFX::SndFrame = frame;
    SNRender();
  }
  EXPECT_EQ(drawn, 0);
  SoundFX::SndFrame = 4;
  SNRender();
  EXPECT_EQ(drawn, 1);
  for (int c = 0; c < kChannels; ++c) {
    SCOPED_TRACE(c);
    const auto& points = Pic1[c].points;
    ASSERT_EQ(points.size(), 222u);
    EXPECT_EQ(Pic1[c].colour, 0x0000FF00u);
    EXPECT_EQ(points[0].x, 0);   // from the cleared picture's current point
    EXPECT_EQ(points[0].y, 0);
    for (int i = 0; i <= 220; ++i) {
      EXPECT_EQ(points[i + 1].x, i);
      EXPECT_EQ(points[i + 1].y, SNwave[i * kChannels + c] / 20 + 32);
    }
  }
}

TEST_F(Sn76489Test, ManualEditorWritesItsControlsAsRegisterBytes) {
  ManualEditor defaults;
  // The labels show each channel's clock, 111860 / 358 = 312 for the default period 358.
  EXPECT_EQ(ManualTick(defaults), (std::array<std::string, 3>{"312", "312", "312"}));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(TonePeriod(c), 358);
  for (const auto& ch : SNchan) EXPECT_EQ(ch.Att, 15);

  ManualEditor edited;
  edited.HScroll3 = {1, 1023, 512, 3};
  edited.HScroll4 = {15, 7, 0, 10};
  edited.Check2 = true;
  // 111860 / 1023 is 109 and 111860 / 512 is 218, matching the periods that the channels read
  // below.
  EXPECT_EQ(ManualTick(edited), (std::array<std::string, 3>{"109", "111860", "218"}));
  EXPECT_EQ(TonePeriod(0), 1023);
  EXPECT_EQ(TonePeriod(1), 1);
  EXPECT_EQ(TonePeriod(2), 512);
  EXPECT_EQ(SNchan[0].Att, 0);
  // Attenuation is 15 minus the scroll value: 7 gives 8 and 10 gives 5 for the noise.
  EXPECT_EQ(SNchan[1].Att, 8);
  EXPECT_EQ(SNchan[2].Att, 15);
  EXPECT_EQ(SNchan[kNoise].Att, 5);
  EXPECT_EQ(SNchan[kNoise].Hi, 3);
  EXPECT_EQ(SNchan[kNoise].Fb, 4);
  EXPECT_EQ(SNlatch, 2);
}

TEST_F(Sn76489Test, PlaysThroughTheSoundCardAtATenth) {
  // Every chip is initialised so that only this tone reaches the mix.
  for (const SoundFX::SoundChip& chip : SoundFX::kSoundChips) chip.Init();   // the other chips silent
  Tone(0, 100, 0);   // +-300
  SoundFX::SoundFrame();
  std::vector<int> left;
  for (int i = 0; i < SoundFX::kFrameSamples; ++i) left.push_back(Left(0, i));
  // Channel 0 at full volume swings ±300; a tenth of that is ±30 about the middle level 128, from
  // 98 to 158.
  EXPECT_EQ(*std::min_element(left.begin(), left.end()), 98);
  EXPECT_EQ(*std::max_element(left.begin(), left.end()), 158);
  // With the card out the right channel stays at the middle level 128 on every sample.
  Controls::TScreen::xio2 = false;   // the card out: the chip adds nothing
  SoundFX::SoundFrame();
  for (int i = 0; i < SoundFX::kFrameSamples; ++i) ASSERT_EQ(Right(1, i), 128) << i;
}

}  // namespace
}  // namespace tvc_test
