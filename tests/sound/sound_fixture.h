// A quiet machine for the sound tests: cleared ports and sound cells, no hooks, a temp current directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/paging.h"
#include "machine/state.h"
#include "platform/program_folder.h"
#include "sound/ay8910/ay8910.h"
#include "sound/fdxf.h"
#include "sound/saa1099/saa1099.h"
#include "sound/sid/sid.h"
#include "sound/sn76489/sn76489.h"
#include "sound/sound_cells.h"
#include "sound/sound_chips.h"
#include "sound/ym2413/ym2413.h"
#include "sound/ym3812/ym3812.h"

namespace tvc_test {

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SFX::Paced = true;
    // A name of its own per test: a process keeps every program name it once held.
    static int tests_run = 0;
    FDXF::ProgramName = "KavriTVC-test-" + std::to_string(++tests_run);
    folder_ = std::filesystem::temp_directory_path() /
              ("tvc_sound_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    platform::SetProgramFolder(folder_);
    hooks::installed = {};
    ResetCells();
  }

  // Quiet ports and sound cells, the card on and "Max" off.
  static void ResetCells() {
    z80::Ports.fill(0);
    z80::RebuildPageTable();
    z80::FrameT = z80::Tstates = 0;
    Controls::TScreen::xio2 = true;
    Controls::TScreen::xS6 = false;
    core::QuitRequested = false;
    using namespace SoundFX;
    MixBuf.fill(0);
    DacBuf.fill(0);
    TVCsndBuf.fill(0);
    TVCosc = {};
    SndFrame = 0;
    SFX::NeedData = 0;
    for (SampleBlock* b : {&saa::SAAoutL, &saa::SAAoutR, &Sn76489::SNout, &YM3812::OPLout, &YM2413::OPLLout,
                           &MSID::SIDout, &m8910::AYout})
      b->fill(0);
    // A chip left sounding by an earlier test would add to every mix.
    for (const SoundChip& chip : kSoundChips) chip.Reset();
  }

  void TearDown() override {
    hooks::installed = {};
    std::filesystem::current_path(previous_dir_);
    platform::SetProgramFolder({});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Port 5 bit 4 on with the given pitch, volume in port 6.
  static void SetTone(int pitch, int volume) {
    z80::Ports[4] = static_cast<uint8_t>(pitch & 0xFF);
    z80::Ports[5] = static_cast<uint8_t>(0x10 | ((pitch >> 8) & 15));
    z80::Ports[6] = static_cast<uint8_t>(volume << 2);
  }

  // The left byte of sample i of frame slot f.
  static uint8_t Left(int f, int i) { return SoundFX::MixBuf[(f * SoundFX::kFrameSamples + i) * 2]; }
  static uint8_t Right(int f, int i) { return SoundFX::MixBuf[(f * SoundFX::kFrameSamples + i) * 2 + 1]; }

  std::filesystem::path folder_;
  std::filesystem::path previous_dir_;
};

}  // namespace tvc_test
