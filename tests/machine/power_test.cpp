// Power-on, ROM and cartridge loading, and reset.
#include <gtest/gtest.h>

#include <fstream>

#include "machine/paging.h"
#include "machine/ports.h"
#include "machine_fixture.h"

using namespace tvc_test;
using z80::Mem;
using z80::Ports;

namespace {

// True when every byte of the range holds the value; a size of 0 gives true.
bool RegionIs(uint32_t from, uint32_t size, uint8_t value) {
  for (uint32_t i = from; i < from + size; ++i)
    if (Mem[i] != value) return false;
  return true;
}

// There is no power-on in SetUp, so each test chooses what to change before PowerOn.
class Power : public MachineFixture {};

}  // namespace

TEST_F(Power, StateAfterStartUp) {
  z80::FrameT = 40000;   // where a run before left the frame
  z80::Tstates = 1234;
  PowerOn();
  EXPECT_EQ(z80::FrameT, 0);
  EXPECT_EQ(Ports[0x59], 0xBF);
  EXPECT_EQ(Ports[5], 0xFF);
  EXPECT_EQ(Ports[2], 0);
  // Registers 0 to 18 start at 0, except R10 at 0x20.
  for (int i = 0; i < 19; ++i) EXPECT_EQ(HW::CRTCReg[i], i == 10 ? 0x20 : 0) << i;
  EXPECT_EQ(z80::A, 255);
  EXPECT_EQ(z80::SP, 0xFFFF);
  EXPECT_EQ(z80::PC, 0);
  EXPECT_EQ(z80::CF, 1);
  EXPECT_EQ(z80::UndocOn, 1);
  EXPECT_EQ(z80::Tstates, 3);
  // The parity table holds 1 for an even count of set bits (0, 0xFF) and 0 for an odd count (1,
  // 7).
  EXPECT_EQ(z80::ParityTab[0], 1);
  EXPECT_EQ(z80::ParityTab[1], 0);
  EXPECT_EQ(z80::ParityTab[0xFF], 1);
  EXPECT_EQ(z80::ParityTab[0x07], 0);
  EXPECT_EQ(z80::Pow2[15], 32768);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(Power, RomSetsLandInTheirRegions) {
  PowerOn();
  // By default, BASIC 1.2 fills 0x18000-0x1BFFF and 0x1E000-0x1FFFF, 0x1C000 stays empty, and the
  // floppy and card 3 windows stay 0.
  EXPECT_TRUE(RegionIs(0x18000, 0x2000, kBasic12First));
  EXPECT_TRUE(RegionIs(0x1A000, 0x2000, kBasic12Second));
  EXPECT_TRUE(RegionIs(0x1E000, 0x2000, kBasic12Ext));
  EXPECT_TRUE(RegionIs(0x1C000, 0x2000, 0));
  EXPECT_TRUE(RegionIs(0x30000, 0x2000, SoundCardMarker(3)));
  EXPECT_TRUE(RegionIs(0x38000, 0x4000, 0));   // floppy card not selected
  EXPECT_TRUE(RegionIs(0x32000, 0x2000, 0));
  EXPECT_TRUE(RegionIs(0x14000, 0x4000, 0));

  // BASIC 2.2 with cards 0 and 3 on and card 2 off: the floppy image fills 0x38000, card 3's image
  // fills 0x32000, and the sound card window empties.
  Controls::TScreen::xBasic = true;
  Controls::TScreen::xio0 = true;
  Controls::TScreen::xio3 = true;
  Controls::TScreen::xio2 = false;
  Mem[0x100] = 0x55;
  PowerOn();
  EXPECT_EQ(Mem[0x100], 0);   // power-on clears RAM
  EXPECT_TRUE(RegionIs(0x18000, 0x2000, kBasic22First));
  EXPECT_TRUE(RegionIs(0x1A000, 0x2000, kBasic22Second));
  EXPECT_TRUE(RegionIs(0x1E000, 0x2000, kBasic22Ext));
  EXPECT_TRUE(RegionIs(0x38000, 0x4000, kFloppy));
  EXPECT_TRUE(RegionIs(0x32000, 0x2000, kCard3));
  EXPECT_TRUE(RegionIs(0x30000, 0x2000, 0));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(Power, ShortRomReadsZeroBeyondItsEnd) {
  // Only 0x100 bytes exist, so the rest of the region is 0 and no message is given.
  WriteFilled("TVC12_D4.rom", 0x100, 0x99);
  PowerOn();
  EXPECT_EQ(Mem[0x180FF], 0x99);
  EXPECT_EQ(Mem[0x18100], 0);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(Power, AHugeRomIsReadToItsSizeAndADeviceIsNoRom) {
  WriteFilled("TVC12_D4.rom", 0x100, 0x99);
  // A 1 GiB file whose bytes past 0x100 are zeros still fills the region without a message.
  std::filesystem::resize_file(folder_ / "TVC12_D4.rom", uint64_t{1} << 30);   // sparse beyond its bytes
  std::filesystem::remove(folder_ / "hbf.rom");
  // A device in place of the card 0 image is refused with one message and leaves the floppy window
  // at 0.
  std::filesystem::create_symlink("/dev/zero", folder_ / "hbf.rom");
  Controls::TScreen::xio0 = true;
  PowerOn();
  EXPECT_EQ(Mem[0x180FF], 0x99);
  EXPECT_EQ(Mem[0x18100], 0);
  EXPECT_TRUE(RegionIs(0x38000, 0x4000, 0));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Cannot read hbf.rom in " + folder_.string());
}

// Start-up's message names the image and its folder, what belongs there and where a demo comes from.
TEST_F(Power, MissingSystemRomEndsTheProgramNamingTheFileAndFolder) {
  struct Case { bool basic22; const char* missing; const char* listed; };
  for (const Case c : {Case{false, "TVC12_D3.rom", "TVC12_D4.rom, TVC12_D3.rom and TVC12_D7.rom"},
                       Case{true, "TVC22_D7.rom", "TVC22_D6.rom, TVC22_D4.rom and TVC22_D7.rom"}}) {
    SCOPED_TRACE(c.missing);
    WriteStandardRoms();
    std::filesystem::remove(folder_ / c.missing);
    Controls::TScreen::xBasic = c.basic22;
    messages_.clear();
    // LoadRoms gives one message and then ends the program by throwing ProgramEnded.
    EXPECT_THROW(Roms::LoadRoms(), hooks::ProgramEnded);
    ASSERT_EQ(messages_.size(), 1u);
    const std::string& text = messages_[0].text;
    // rfind at position 0 checks that the text starts with the file and folder line.
    EXPECT_EQ(text.rfind("Rom File error: " + std::string(c.missing) + " in " + folder_.string() + "\n", 0), 0u)
        << text;
    EXPECT_NE(text.find(c.listed), std::string::npos) << text;
    EXPECT_NE(text.find("scripts/run"), std::string::npos) << text;
    EXPECT_EQ(messages_[0].title, "Error");
    EXPECT_EQ(messages_[0].icon, hooks::MessageIcon::Critical);
  }
}

TEST_F(Power, MissingCardRomIsReportedAndLeavesTheWindowEmpty) {
  std::filesystem::remove(folder_ / "varsk.rom");
  std::filesystem::remove(folder_ / "io3.rom");
  Controls::TScreen::xio3 = true;
  PowerOn();
  // Both card windows stay 0, and each missing image gets its own message in load order.
  EXPECT_TRUE(RegionIs(0x30000, 0x2000, 0));
  EXPECT_TRUE(RegionIs(0x32000, 0x2000, 0));
  ASSERT_EQ(messages_.size(), 2u);
  // Each named with the folder it was looked for in, as the system ROM message names it.
  EXPECT_EQ(messages_[0].text, "Cannot read varsk.rom in " + folder_.string());
  EXPECT_EQ(messages_[1].text, "Cannot read io3.rom in " + folder_.string());
  z80::PortOut(0x36, 1);   // no image: the window stays as it is
  EXPECT_TRUE(RegionIs(0x30000, 0x2000, 0));
}

TEST_F(Power, PlainCartridgeAndUnload) {
  // The file is 0x5000 bytes, but the cartridge region 0x14000-0x17FFF holds 0x4000.
  WriteFilled("game.crt", 0x5000, kCartridge);
  HW::CartName = "game.crt";
  // The name is set and the table rebuilt before PowerOn, which loads the cartridge.
  z80::RebuildPageTable();
  PowerOn();
  EXPECT_TRUE(RegionIs(0x14000, 0x4000, kCartridge));
  Ports[2] = 0x08;
  z80::RebuildPageTable();
  // P2=0x08 shows the cartridge in page 0; P2=0 shows it in page 3, where 0xFFFF reaches 0x17FFF.
  EXPECT_EQ(z80::MemRead(0x0000), kCartridge);
  Ports[2] = 0x00;
  z80::RebuildPageTable();
  EXPECT_EQ(z80::MemRead(0xFFFF), kCartridge);

  // With no name, power-on leaves the region 0 in both pages.
  HW::CartName.clear();
  z80::RebuildPageTable();
  PowerOn();
  Ports[2] = 0x08;
  z80::RebuildPageTable();
  EXPECT_EQ(z80::MemRead(0x0000), 0);
  Ports[2] = 0x00;
  z80::RebuildPageTable();
  EXPECT_EQ(z80::MemRead(0xC000), 0);
}

TEST_F(Power, MissingCartridgeIsReportedAndLeavesRegionEmpty) {
  HW::CartName = "nothere.crt";
  z80::RebuildPageTable();
  PowerOn();
  EXPECT_TRUE(RegionIs(0x14000, 0x4000, 0));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].text.find("nothere.crt"), std::string::npos);
}

TEST_F(Power, BankedCartridgeSelectsBankByPortA0) {
  std::vector<uint8_t> image(0x4000 * 6, 0);
  // Six banks, each starting with 0xB0 plus its number.
  for (int bank = 0; bank < 6; ++bank) image[bank * 0x4000] = static_cast<uint8_t>(0xB0 + bank);
  WriteFile("pelmor.crt", image);   // short file: the other banks read 0
  HW::CartName = "pelmor.crt";
  z80::RebuildPageTable();
  PowerOn();
  // The bank store is 4 MiB whatever the file's length, and the plain region stays 0.
  ASSERT_EQ(HW::CartBanks.size(), 4u * 1024 * 1024);
  EXPECT_TRUE(RegionIs(0x14000, 0x4000, 0));
  z80::PortOut(0xA0, 5);
  Ports[2] = 0x08;
  z80::RebuildPageTable();
  EXPECT_EQ(z80::MemRead(0x0000), 0xB5);
  Ports[2] = 0x00;
  z80::RebuildPageTable();
  EXPECT_EQ(z80::MemRead(0xC000), 0xB5);
  // A write through page 3 lands in bank 5 at offset 1 and is read back through page 0.
  z80::MemWrite(0xC001, 0x11);
  Ports[2] = 0x08;
  z80::RebuildPageTable();
  EXPECT_EQ(z80::MemRead(0x0001), 0x11);
  // The bank port alone switches the view; bank 200 lies past the file and reads 0.
  z80::PortOut(0xA0, 200);
  EXPECT_EQ(z80::MemRead(0x0000), 0);

  const auto cwd = std::filesystem::current_path();
  // The dump is written to the working folder, so the working folder is switched to folder_ and
  // back.
  std::filesystem::current_path(folder_);
  Roms::SaveBankedCart();
  std::filesystem::current_path(cwd);
  EXPECT_EQ(std::filesystem::file_size(folder_ / "pelmor.bin"), 4u * 1024 * 1024);
  std::ifstream dump(folder_ / "pelmor.bin", std::ios::binary);
  dump.seekg(5 * 0x4000 + 1);
  EXPECT_EQ(dump.get(), 0x11);
}

TEST_F(Power, ResetKeepsMemoryAndCounters) {
  // Reset keeps memory, counters, frame position and the running flag, and adds 3 to Tstates (100
  // to 103). It also clears latches, keys and requests, and sets A to 255.
  PowerOn();
  Mem[0x1234] = 0x77;
  HW::TotalT = 625000;
  HW::SoundCounter = 1234;
  core::CursorIrqT = 99;
  core::Running = 1;
  z80::FrameT = 500;
  z80::Tstates = 100;
  Ports[2] = 0x20;
  z80::RebuildPageTable();
  Ports[0x60] = 0x11;
  HW::KeyMatrix[2] = 0xFF;
  z80::A = 1;
  z80::IntReq = z80::NmiReq = z80::ResetReq = z80::Halted = 1;
  HW::HwReset();
  EXPECT_EQ(Mem[0x1234], 0x77);
  EXPECT_EQ(HW::TotalT, 625000);
  EXPECT_EQ(HW::SoundCounter, 1234);
  EXPECT_EQ(core::CursorIrqT, 99);
  EXPECT_EQ(core::Running, 1);
  EXPECT_EQ(z80::FrameT, 500);
  EXPECT_EQ(z80::Tstates, 103);
  EXPECT_EQ(Ports[2], 0);
  EXPECT_EQ(Ports[0x60], 0);
  EXPECT_EQ(HW::KeyMatrix[2], 0);
  EXPECT_EQ(z80::A, 255);
  EXPECT_EQ(z80::IntReq + z80::NmiReq + z80::ResetReq + z80::Halted, 0);
  // Cleared so later tests do not start from a running machine.
  core::Running = 0;
}

TEST_F(Power, PowerOnSetsUndocumentedOn) {
  // Cleared first, so the check shows that PowerOn sets it.
  z80::UndocOn = 0;
  PowerOn();
  EXPECT_EQ(z80::UndocOn, 1);
}
