// The shared machine code where the earlier build differs: its live instruction count, its redraws paced
// by emulated time, its sound blocks handed to the player, and its ROM images read by their bare names;
// each checked under both builds.
#include <limits>
#include <string>
#include <vector>

#include "cpu_fixture.h"
#include "machine/earlier_build.h"
#include "machine/run_control.h"
#include "sound/sound_cells.h"
#include "sound/sound_handoff.h"

namespace tvc_test {
namespace {

constexpr int kStart = 0x1000;

class EarlierBuild : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    z80::PC = kStart;
    z80::SP = 0xF000;
    core::InstCount = 0;
    SoundFX::SndFrame = 0;
  }

  void TearDown() override {
    core::SoundMap.CloseMap();
    core::SoundFlagMap.CloseMap();
    core::EarlierBuild = false;
    Controls::TScreen::xS3 = false;
    CpuFixture::TearDown();
  }
};

TEST_F(EarlierBuild, SelectingItSetsTheCellAndItsSpeedMenuDefault) {
  core::SelectEarlierBuild();
  EXPECT_TRUE(core::EarlierBuild);
  EXPECT_TRUE(Controls::TScreen::xS3) << "\"Normal\" is checked at design time";
}

TEST_F(EarlierBuild, CountsEveryInstructionOnceAPrefixedOneToo) {
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "earlier build" : "current build");
    core::EarlierBuild = earlier;
    core::InstCount = 0;
    z80::PC = kStart;
    // NOP, LD IX,1234h, RLC B, RLC (IX+1), stop trap
    Load(kStart, {0x00, 0xDD, 0x21, 0x34, 0x12, 0xCB, 0x00, 0xDD, 0xCB, 0x01, 0x06, 0xFD, 0xF3});
    core::Run();
    EXPECT_EQ(z80::PC, kStart + 13);
    EXPECT_EQ(core::InstCount, earlier ? 5 : 0);
  }
  core::InstCount = std::numeric_limits<int32_t>::max();
  z80::PC = kStart;
  StepOnce();
  EXPECT_EQ(core::InstCount, 0) << "the count starts again past its range";
}

TEST_F(EarlierBuild, RedrawsTheSecondAndFourthFrameOfEveryBlockBetweenTwoYields) {
  core::EarlierBuild = true;
  Load(kStart, {0x18, 0xFE});   // JR $: the machine only counts frames
  int yields = 0;
  std::vector<int> redrawn_after_yield;
  hooks::installed.Redraw = [&] { redrawn_after_yield.push_back(yields); };
  hooks::installed.Yield = [&] {
    if (++yields == 20) core::Running = 0;   // ten frame ends: two blocks
  };
  core::Run();
  EXPECT_EQ(yields, 20) << "two yields at every frame end";
  EXPECT_EQ(redrawn_after_yield, (std::vector<int>{3, 7, 13, 17}));
  EXPECT_EQ(HW::TotalT, 10 * 62500);
}

// The fifth frame end of a block hands it to the player through "MMDemo" once "MMDemo2" says it asked.
TEST_F(EarlierBuild, TheFifthFrameEndHandsTheBlockToAPlayerThatAsked) {
  core::EarlierBuild = true;
  core::SoundMap.CreateMap(SoundHandOff::kBlockName, SoundHandOff::kBlockSize);   // the test process's own
  core::SoundFlagMap.CreateMap(SoundHandOff::kFlagName, SoundHandOff::kFlagSize);
  uint8_t state = SoundHandOff::kRequested;
  core::SoundFlagMap.WriteMap(&state, 1);
  Load(kStart, {0x18, 0xFE});   // JR $
  int yields = 0;
  hooks::installed.Yield = [&] {
    if (++yields == 10) core::Running = 0;   // five frame ends: one block
  };
  core::Run();
  core::SoundFlagMap.ReadMap(&state, 1);
  SoundFX::WavBlock block{};
  core::SoundMap.ReadMap(block.data(), SoundHandOff::kBlockSize);
  EXPECT_EQ(HW::TotalT, 5 * 62500);
  EXPECT_EQ(state, SoundHandOff::kReady);
  EXPECT_EQ(block, SoundFX::MixBuf) << "the block the five frames mixed";
  EXPECT_EQ(SoundFX::SndFrame, 0);
}

// Power-on in a working directory with or without the images, which always lie in the program's folder.
TEST_F(EarlierBuild, ReadsTheRomImagesFromTheCurrentDirectory) {
  const auto empty_dir = folder_ / "elsewhere";
  std::filesystem::create_directories(empty_dir);
  const auto previous = std::filesystem::current_path();
  struct Case {
    bool earlier;
    bool in_program_folder;   // the working directory is the program's folder
    bool loads;
  };
  for (const Case& c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(std::string(c.earlier ? "earlier" : "current") + (c.in_program_folder ? ", in" : ", outside") +
                 " the program's folder");
    core::EarlierBuild = c.earlier;
    std::filesystem::current_path(c.in_program_folder ? folder_ : empty_dir);
    messages_.clear();
    z80::Mem[0x18000] = 0;
    if (c.loads) {
      Roms::LoadRoms();
      EXPECT_EQ(z80::Mem[0x18000], kBasic12First);
      EXPECT_TRUE(messages_.empty());
    } else {
      EXPECT_THROW(Roms::LoadRoms(), hooks::ProgramEnded);
      ASSERT_EQ(messages_.size(), 1u);
      // Named with the folder it was looked for in: the working directory, not the program's.
      const std::string& text = messages_[0].text;
      EXPECT_EQ(text.rfind("Rom File error: TVC12_D4.rom in " + empty_dir.string() + "\n", 0), 0u) << text;
      // Started elsewhere, the way out is to start it from the images' folder; scripts/run fills only
      // the current build's folder.
      EXPECT_NE(text.find("from the current directory: start it from the folder that holds"), std::string::npos)
          << text;
      EXPECT_EQ(text.find("scripts/run"), std::string::npos) << text;
    }
  }
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace tvc_test
