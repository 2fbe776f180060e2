// The mixer's weights, rounding and clipping, and the frame pipeline's use of the card switch.
#include <algorithm>
#include <utility>

#include "machine/power.h"
#include "sound/sound_frame.h"
#include "sound/sound_mix.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using SoundFX::SampleBlock;

class SoundMixTest : public SoundFixture {};

TEST_F(SoundMixTest, ExactBytesForChosenInputs) {
  struct Case {
    const char* what;
    SampleBlock* block;
    int16_t value;
    uint8_t left, right;
  };
  const Case cases[] = {
      {"silent", nullptr, 0, 128, 128},
      {"TVC 1: 128.5 to even", &SoundFX::TVCsndBuf, 1, 128, 128},
      {"TVC 3: 129.5 to even", &SoundFX::TVCsndBuf, 3, 130, 130},
      {"TVC -105", &SoundFX::TVCsndBuf, -105, 76, 76},
      {"OPL 5", &YM3812::OPLout, 5, 130, 130},
      {"OPLL -7", &YM2413::OPLLout, -7, 124, 124},
      {"SN 15: 129.5", &Sn76489::SNout, 15, 130, 130},
      {"SN 5: 128.5", &Sn76489::SNout, 5, 128, 128},
      {"SID 40", &MSID::SIDout, 40, 132, 132},
      {"AY 100", &m8910::AYout, 100, 228, 228},
      {"SAA left only", &saa::SAAoutL, 120, 248, 128},
      {"SAA right only", &saa::SAAoutR, 120, 128, 248},
      {"top of the byte", &m8910::AYout, 127, 255, 255},
      {"bottom of the byte", &m8910::AYout, -128, 0, 0},
      {"300 clips at 255", &m8910::AYout, 172, 255, 255},
      {"-1 clips at 0", &m8910::AYout, -129, 0, 0},
      {"SAA left clips, right silent", &saa::SAAoutL, 30000, 255, 128},
      {"SAA right clips, left silent", &saa::SAAoutR, -30000, 128, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetCells();
    if (c.block) (*c.block)[7] = c.value;
    SoundFX::SoundMix();
    EXPECT_EQ(Left(0, 7), c.left);
    EXPECT_EQ(Right(0, 7), c.right);
    EXPECT_EQ(Left(0, 6), 128);
  }
}

TEST_F(SoundMixTest, SumsOfSeveralSourcesRoundOnce) {
  // 127 + 0.5 + 128 = 255.5 rounds to 256 and clips at 255.
  saa::SAAoutL[0] = 127;
  SoundFX::TVCsndBuf[0] = 1;
  // 0.5 + 0.5 + 0.5 + 1 + 128 = 130.5, rounded once at the end to 130.
  YM3812::OPLout[1] = 1;
  YM2413::OPLLout[1] = 1;
  MSID::SIDout[1] = 5;
  m8910::AYout[1] = 1;
  SoundFX::SoundMix();
  EXPECT_EQ(Left(0, 0), 255);
  EXPECT_EQ(Right(0, 0), 128);
  EXPECT_EQ(Left(0, 1), 130);
}

TEST_F(SoundMixTest, WritesOnlyTheSlotOfSndFrame) {
  SoundFX::TVCsndBuf.fill(20);
  SoundFX::SndFrame = 4;
  SoundFX::SoundMix();
  EXPECT_EQ(Left(3, 440), 0);
  EXPECT_EQ(Left(4, 0), 138);
  EXPECT_EQ(Right(4, 440), 138);
  // A slot outside the block is never written.
  SoundFX::MixBuf.fill(7);
  for (int32_t frame : {5, -1}) {
    SoundFX::SndFrame = frame;
    SoundFX::SoundMix();
  }
  EXPECT_TRUE(std::all_of(SoundFX::MixBuf.begin(), SoundFX::MixBuf.end(), [](uint8_t v) { return v == 7; }));
}

// With the card out its chips add silence, through a reset too; put back, they sound from their registers
// as they stand.
TEST_F(SoundMixTest, ACardSwitchedOffIsSilent) {
  // The SN76489's tone 0 and the AY-3-8910's tone A at full volume; the TVC generator stays silent.
  const auto play = [] {
    Sn76489::SNchan[0] = {.Hi = 15, .Lo = 14, .Att = 0};
    for (const auto& [reg, value] : {std::pair{0, 254}, std::pair{8, 15}, std::pair{7, 0x3E}}) {
      m8910::AYWrite(0x3A, static_cast<uint8_t>(reg));
      m8910::AYWrite(0x3B, static_cast<uint8_t>(value));
    }
  };
  const auto frame_is_silent = [] {
    SoundFX::SndFrame = 0;
    SoundFX::SoundFrame();
    const auto frame = SoundFX::MixBuf.begin();
    return std::all_of(frame, frame + SoundFX::kFrameSamples * 2, [](uint8_t b) { return b == 128; });
  };
  play();
  EXPECT_FALSE(frame_is_silent());
  Controls::TScreen::xio2 = false;
  EXPECT_TRUE(frame_is_silent());
  EXPECT_TRUE(frame_is_silent());
  Controls::TScreen::xio2 = true;
  EXPECT_FALSE(frame_is_silent()) << "the chips as they stand";

  Controls::TScreen::xio2 = false;
  HW::HwReset();
  for (int f = 0; f < 100; ++f) ASSERT_TRUE(frame_is_silent()) << f;
  Controls::TScreen::xio2 = true;
  EXPECT_TRUE(frame_is_silent()) << "the reset cleared the chips' registers";
  play();
  EXPECT_FALSE(frame_is_silent());
}

TEST_F(SoundMixTest, SoundFrameMixesTheTvcGeneratorAtHalfWeight) {
  SoundFX::DacBuf[0] = 31;   // level 15: 75, mixed as 37.5 -> 165.5 -> 166
  SoundFX::SoundFrame();
  EXPECT_EQ(Left(0, 0), 166);
  EXPECT_EQ(Right(0, 440), 166);
}

}  // namespace
}  // namespace tvc_test
