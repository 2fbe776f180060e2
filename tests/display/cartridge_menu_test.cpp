// "Load CRT" and "Unload": the cartridge comes from the program's folder and rebuilds the machine.
#include "display/cartridge_menu.h"

#include <gtest/gtest.h>

#include "media_fixture.h"

using namespace tvc_test;
using z80::Mem;

// The image goes to the program's folder. Loading it must power the machine on: RAM is cleared,
// the instruction count is reset, and the cartridge appears at 0x14000-0x17FFF. Unloading then
// clears that area and RAM again.
TEST_F(MediaFixture, LoadCrtPowersOnWithTheCartridge) {
  WriteFilled("game.crt", 0x4000, kCartridge);   // the program's folder
  Mem[0x100] = 0x55;
  core::InstCount = 99;
  ASSERT_TRUE(Media::LoadCRT("game.crt"));
  EXPECT_EQ(HW::CartName, "game.crt");
  EXPECT_EQ(Media::UnloadCaption(), "Unload: game.crt");
  EXPECT_EQ(Mem[0x14000], kCartridge);
  EXPECT_EQ(Mem[0x17FFF], kCartridge);
  EXPECT_EQ(Mem[0x100], 0);   // power-on rebuilt RAM
  EXPECT_EQ(z80::Ports[0x59], 0xBF);
  EXPECT_EQ(core::InstCount, 0);
  EXPECT_TRUE(messages_.empty());

  Mem[0x100] = 0x55;
  Media::UnloadCRT();
  EXPECT_EQ(HW::CartName, "");
  EXPECT_EQ(Media::UnloadCaption(), "Unload");
  EXPECT_EQ(Mem[0x14000], 0);
  EXPECT_EQ(Mem[0x100], 0);
}

// An empty name, a file found only in the current directory, and a missing file each return false.
// Each leaves the captured machine state unchanged and posts exactly one message.
TEST_F(MediaFixture, LoadCrtOfNothingOrAnUnreadableFileChangesNothing) {
  WriteMedia("here.crt", std::vector<uint8_t>(0x4000, 0x77));   // the current directory only
  Mem[0x100] = 0x55;
  const Machine before = Capture();
  for (const char* name : {"", "here.crt", "absent.crt"}) {
    messages_.clear();
    EXPECT_FALSE(Media::LoadCRT(name)) << name;
    EXPECT_TRUE(Capture() == before) << name;
    EXPECT_EQ(messages_.size(), 1u) << name;
  }
  EXPECT_EQ(Media::UnloadCaption(), "Unload");
}
