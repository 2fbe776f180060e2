// The SAA1099 window's behaviour without widgets: the manual editor's register writes, the piano keys and
// the "Record" button's colours.
#include <filesystem>

#include "saa_fixture.h"
#include "sound/saa1099/saa_editor.h"
#include "sound/sound_recording.h"

namespace tvc_test {
namespace {

using namespace saa;
namespace w = Controls::Fsaa;
using Writes = std::vector<std::pair<uint8_t, uint8_t>>;

// Fixture for the editor tests; SaaFixture's SetUp runs first, so the chip registers and window
// cells start cleared.
class SaaEditor : public SaaFixture {
 protected:
  // Each field gets distinct values so that each register byte shows which setting fed it and in
  // which nibble or bit.
  static ManualSettings Sample() {
    ManualSettings s;
    s.HScroll1 = {1, 2, 3, 4, 5, 6};
    s.HScroll2 = {15, 14, 13, 12, 11, 10};
    s.HScroll3 = {0, 1, 2, 3, 4, 7};
    s.HScroll4 = {10, 20, 30, 40, 50, 255};
    s.Check1 = {true, false, true, false, false, true};
    s.Check3 = {false, true, false, false, true, false};
    s.HScroll5 = {2, 3};
    s.HScroll6 = {5, 7};
    s.Check7 = {true, false};
    s.Check6 = {false, true};
    s.Check5 = {true, true};
    s.Check4 = {true, false};
    s.Check8 = true;
    s.Check9 = false;
    return s;
  }
};

TEST_F(SaaEditor, RegistersInTheirOrder) {
  // Amplitude bytes take HScroll2 in the high nibble and HScroll1 in the low, so {15, 1} gives
  // 0xF1. Register 20 packs Check1 into bits 0, 2 and 5 (0x25). Register 22 is 2 + 16 * 3 (0x32).
  const Writes expected = {
      {8, 10},   {9, 20},   {10, 30},  {11, 40},  {12, 50},  {13, 255},
      {16, 0x10}, {17, 0x32}, {18, 0x74},
      {0, 0xF1}, {1, 0xE2}, {2, 0xD3}, {3, 0xC4}, {4, 0xB5}, {5, 0xA6},
      {20, 0x25}, {21, 0x12}, {22, 0x32},
      {24, 128 + 10 + 1 + 16}, {25, 14 + 16 + 32},
      {28, 1},
  };
  EXPECT_EQ(ManualRegisters(Sample()), expected);
}

TEST_F(SaaEditor, DefaultsEnableTheOutputsAndSetEnvelope1ToMode7) {
  // Even all-default settings produce the full set of 21 writes.
  const Writes writes = ManualRegisters(ManualSettings{});
  EXPECT_EQ(writes.size(), 21u);
  EXPECT_EQ(writes[19], (std::pair<uint8_t, uint8_t>{25, 14}));
  EXPECT_EQ(writes[20], (std::pair<uint8_t, uint8_t>{28, 1}));
}

TEST_F(SaaEditor, WritesReachTheChipEvenInManualMode) {
  w::Check2 = true;   // the machine's writes are dropped, the editor's are not
  ManualSettings s = Sample();
  s.Check9 = true;
  ManualWrite(s);
  // The twelve amplitudes hold the six left values first, then the six right ones.
  EXPECT_EQ(SAAamp, (decltype(SAAamp){1, 2, 3, 4, 5, 6, 15, 14, 13, 12, 11, 10}));
  // Tone bytes and octaves alternate per channel.
  EXPECT_EQ(SAAtone, (decltype(SAAtone){10, 0, 20, 1, 30, 2, 40, 3, 50, 4, 255, 7}));
  // Tone and noise enables alternate per channel: channel 1 has noise only.
  EXPECT_EQ(SAAen, (decltype(SAAen){1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0}));
  EXPECT_EQ(SAAnoiseClk, (decltype(SAAnoiseClk){2, 3}));
  // Five fields per envelope, with the mode (5, then 7) fourth.
  EXPECT_EQ(SAAenv, (decltype(SAAenv){1, 1, 0, 5, 1, 0, 0, 1, 7, 1}));
  EXPECT_EQ(SAAallOn, 1);
  EXPECT_EQ(SAAresetReq, 1);
  EXPECT_EQ(SAAaddr, 28);   // the last address written
}

TEST_F(SaaEditor, PianoKeysPlayTheScaleFromTheTable) {
  const int hz[kPianoKeys] = {262, 277, 293, 311, 330, 349, 370, 392, 415, 440, 466, 494, 523};
  for (int key = 0; key < kPianoKeys; ++key) {
    const PianoNote note = PianoKey(key);
    // The table is indexed by octave * 256 + tone, and the 13 keys span 262 to 523 Hz.
    EXPECT_EQ(SAAfreqTab[note.octave * 256 + note.tone], hz[key]) << key;
  }
  EXPECT_EQ(PianoKey(4).tone, 132);
  EXPECT_EQ(PianoKey(11).octave, 4);
}

TEST_F(SaaEditor, RecordButtonColoursAndTheRecording) {
  // The button cycles through light red, white and red.
  RecordClick();   // light red at first: only turns white
  EXPECT_EQ(w::Command1BackColor, w::kWhite);
  EXPECT_FALSE(SoundFX::MixRecording::Active());
  EXPECT_FALSE(std::filesystem::exists(SoundFX::kRecordFile));
  // From white, a click starts the recording and creates its file.
  RecordClick();
  EXPECT_EQ(w::Command1BackColor, w::kRed);
  EXPECT_TRUE(SoundFX::MixRecording::Active());
  EXPECT_TRUE(std::filesystem::exists(SoundFX::kRecordFile));
  RecordClick();
  EXPECT_EQ(w::Command1BackColor, w::kWhite);
  EXPECT_FALSE(SoundFX::MixRecording::Active());
}

}  // namespace
}  // namespace tvc_test
