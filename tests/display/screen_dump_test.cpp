// The raw dumps "screen.bin" and "ramdump.bin".
#include "display/screen_dump.h"

#include <gtest/gtest.h>

#include "machine/paging.h"
#include "media_fixture.h"

using namespace tvc_test;
using z80::Mem;

TEST_F(MediaFixture, ScreenSavesAndLoadsVideoPage0) {
  // The value i ^ (i >> 8) changes both within and across 256-byte blocks, so a shifted or partial
  // copy of the page would not compare equal.
  for (size_t i = 0; i < 0x4000; ++i) Mem[0x10000 + i] = static_cast<uint8_t>(i ^ (i >> 8));
  const std::vector<uint8_t> page(Mem.begin() + 0x10000, Mem.begin() + 0x14000);
  // Because of this longer file, the exact comparison below also shows that saving truncates the
  // file to the 0x4000 bytes of the page.
  WriteMedia("screen.bin", std::vector<uint8_t>(20000, 0xFF));   // an older, longer file
  ASSERT_TRUE(Media::SaveScreen());
  EXPECT_EQ(ReadMedia("screen.bin"), page);

  std::fill_n(Mem.begin() + 0x10000, 0x4000, 0);
  ASSERT_TRUE(Media::LoadScreen());
  EXPECT_EQ(std::vector<uint8_t>(Mem.begin() + 0x10000, Mem.begin() + 0x14000), page);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(MediaFixture, ShortScreenFileFillsTheRestOfThePageWithZero) {
  std::fill_n(Mem.begin() + 0x10000, 0x4000, 0xEE);
  WriteMedia("screen.bin", std::vector<uint8_t>(100, 0x42));
  ASSERT_TRUE(Media::LoadScreen());
  EXPECT_EQ(Mem[0x10000 + 99], 0x42);
  // The byte right after the file's 100 bytes is zeroed rather than left at 0xEE, and so is the
  // page's last byte at 0x13FFF.
  EXPECT_EQ(Mem[0x10000 + 100], 0);
  EXPECT_EQ(Mem[0x13FFF], 0);
  EXPECT_EQ(Mem[0x14000], 0);
}

TEST_F(MediaFixture, MissingScreenFileIsReportedAndNotCreated) {
  std::fill_n(Mem.begin() + 0x10000, 0x4000, 0xEE);
  // Capture records the machine so the test can show that a failed load changes none of it.
  const Machine before = Capture();
  EXPECT_FALSE(Media::LoadScreen());
  EXPECT_TRUE(Capture() == before);
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("screen.bin"));

  std::filesystem::create_directory("screen.bin");   // there, but not readable as a file
  EXPECT_FALSE(Media::LoadScreen());
  EXPECT_TRUE(Capture() == before);
  EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(MediaFixture, MemoryDumpHoldsTheFourRamBanksWhateverThePaging) {
  for (size_t i = 0; i < 0x10000; ++i) Mem[i] = static_cast<uint8_t>(i * 13);
  z80::Ports[2] = 0x00;   // ROM, video and cartridge paged in
  z80::RebuildPageTable();
  // Port 2 maps ROM, video and cartridge over the CPU's view, yet the dump must equal Mem[0,
  // 0x10000) byte for byte.
  ASSERT_TRUE(Media::MemDump());
  EXPECT_EQ(ReadMedia("ramdump.bin"), std::vector<uint8_t>(Mem.begin(), Mem.begin() + 0x10000));
}
