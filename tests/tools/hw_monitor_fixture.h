// The hardware monitor's tests: a temporary current directory for the recordings and a quiet machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "machine/controls.h"
#include "machine/state.h"
#include "peripherals/tape_fixture.h"
#include "sound/saa1099/saa_controls.h"
#include "sound/sound_cells.h"
#include "sound/sound_recording.h"

namespace tvc_test {

// Builds on TapeFixture and puts back, before each test, the recording, memory, CRTC registers,
// sound counter, WAV image, screen flags and the monitor window's controls, so that tests never
// see one another's state.
class HwMonitorFixture : public TapeFixture {
 protected:
  void SetUp() override {
    TapeFixture::SetUp();
    // The TVC recording is stopped first, before the memory and sound state it is made from are
    // cleared.
    SoundFX::TvcRecording::Stop();
    z80::Mem.fill(0);
    HW::CRTCReg.fill(0);
    HW::SoundCounter = 0;
    SoundFX::WavImage.clear();
    SoundFX::WavPos = 0;
    Controls::TScreen::xio0 = Controls::TScreen::xio1 = false;
    namespace M = Controls::TVCmon;
    // The monitor window's defaults: Check3 on, Check1 off, List4 holding only its title row, and
    // every result label empty.
    M::Check3 = true;
    M::Check1 = false;
    M::List4 = {M::kList4Title};
    M::Label116 = M::Label118 = M::Label120 = M::Label122 = M::Label124 = M::Label126 = "";
  }

  // Both recordings are stopped before TapeFixture::TearDown runs, and the controls a test may
  // change, Command1BackColor among them, are put back.
  void TearDown() override {
    SoundFX::TvcRecording::Stop();
    SoundFX::MixRecording::Stop();
    Controls::Fsaa::Command1BackColor = Controls::Fsaa::kLightRed;
    Controls::TScreen::xio0 = Controls::TScreen::xio1 = false;
    Controls::TVCmon::Check3 = true;
    Controls::TVCmon::Check1 = false;
    Controls::TVCmon::List4 = {Controls::TVCmon::kList4Title};
    TapeFixture::TearDown();
  }

  // Returns the whole file as bytes; a file that cannot be opened yields an empty vector.
  static std::vector<uint8_t> ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
    // Little-endian: bytes 2C 01 00 00 give 300. The top byte is widened before its shift by 24,
    // so values from 0x80 up do not overflow an int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
  }

  // A recording closed with its sizes: L - 8 at offset 4 and L - 44 at offset 40.
  static void ExpectFinished(const char* name, size_t least_length) {
    const auto bytes = ReadFile(name);
    // The ASSERT stops the test before Le32 reads past a file shorter than least_length, so
    // least_length must be at least 44.
    ASSERT_GE(bytes.size(), least_length) << name;
    // For a 1044-byte file, offset 4 must hold 1036 and offset 40 must hold 1000.
    EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8) << name;
    EXPECT_EQ(Le32(bytes, 40), bytes.size() - 44) << name;
  }
};

}  // namespace tvc_test
