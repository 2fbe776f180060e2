// Z80 routines move a sector the way the TVC's disk firmware does: select, seek, read or write
// sector, then IN from or OUT to the data port until port 0x14 says the command is done (the block
// input and output instructions are refused by this processor).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "disk_fixture.h"
#include "machine/cpu_fixture.h"
#include "machine/flags.h"
#include "machine/paging.h"
#include "machine/ports.h"

using namespace tvc_test;

namespace {

// Drive A holds a fixture image.
class SectorProgram : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    ClearController();
    WriteFile("disk.dsk", image_);
    ASSERT_TRUE(FDC::LoadDSK((folder_ / "disk.dsk").string()));
  }
  void TearDown() override {
    ClearController();
    CpuFixture::TearDown();
  }

  // Runs the routine at 0x0100 until it reaches done; false when it never does.
  static bool RunTo(int32_t done) {
    z80::PC = 0x0100;
    for (int steps = 0; steps < 10000 && z80::PC != done; ++steps) StepOnce();
    return z80::PC == done;
  }

  const std::vector<uint8_t> image_ = MakeDiskImage();
};

constexpr int kReadDone = 0x0124;
constexpr int kWriteDone = 0x0126;

}  // namespace

TEST_F(SectorProgram, CopiesTheSectorIntoMemory) {
  Load(0x0100, {
      0x3E, 0xC1, 0xD3, 0x14,   // LD A,C1h : OUT (14h),A   drive A, motor, side 1
      0x3E, 0x03, 0xD3, 0x11,   // LD A,3   : OUT (11h),A   track register
      0x3E, 0x18, 0xD3, 0x10,   // LD A,18h : OUT (10h),A   Seek, head load
      0x3E, 0x05, 0xD3, 0x12,   // LD A,5   : OUT (12h),A   sector register
      0x3E, 0x88, 0xD3, 0x10,   // LD A,88h : OUT (10h),A   Read Sector
      0x21, 0x00, 0x40,         // LD HL,4000h
      0x0E, 0x13,               // LD C,13h
      0xDB, 0x14,               // loop: IN A,(14h)
      0x0F,                     // RRCA          bit 0: command done
      0x38, 0x06,               // JR C,done
      0xED, 0x78,               // IN A,(C)
      0x77,                     // LD (HL),A
      0x23,                     // INC HL
      0x18, 0xF5,               // JR loop
      0x76,                     // done: HALT
  });
  ASSERT_TRUE(RunTo(kReadDone));

  const size_t start = ((3 * 2 + 1) * 9 + 4) * 512;
  for (int i = 0; i < 512; ++i) {
    ASSERT_EQ(z80::MemRead(static_cast<uint16_t>(0x4000 + i)), image_[start + i]) << i;
  }
  EXPECT_EQ(z80::MemRead(0x4200), 0);   // nothing past the sector
  EXPECT_EQ(z80::PortIn(0x10), 0);
  EXPECT_EQ(FDC::DriveHead[0], 8);
}

TEST_F(SectorProgram, AWriteEndsAtOnceWithWriteProtectAndWritesNothing) {
  Load(0x0100, {
      0x3E, 0x41, 0xD3, 0x14,   // LD A,41h : OUT (14h),A   drive A, motor
      0x3E, 0x03, 0xD3, 0x11,   // LD A,3   : OUT (11h),A   track register
      0x3E, 0x18, 0xD3, 0x10,   // LD A,18h : OUT (10h),A   Seek, head load
      0x3E, 0x05, 0xD3, 0x12,   // LD A,5   : OUT (12h),A   sector register
      0x3E, 0xA8, 0xD3, 0x10,   // LD A,A8h : OUT (10h),A   Write Sector
      0x21, 0x00, 0x40,         // LD HL,4000h
      0x0E, 0x13,               // LD C,13h
      0xDB, 0x14,               // loop: IN A,(14h)
      0x0F,                     // RRCA          bit 0: command done
      0x38, 0x06,               // JR C,done
      0x7E,                     // LD A,(HL)
      0xED, 0x79,               // OUT (C),A
      0x23,                     // INC HL
      0x18, 0xF5,               // JR loop
      0xDB, 0x10,               // done: IN A,(10h)
      0x76,                     // HALT
  });
  for (int i = 0; i < 512; ++i) z80::MemWrite(static_cast<uint16_t>(0x4000 + i), 0xA5);
  ASSERT_TRUE(RunTo(kWriteDone)) << "the write loop never ends";
  EXPECT_EQ(z80::HL(), 0x4000) << "no byte was asked for";
  EXPECT_EQ(z80::A, 0x40);      // write protect
  EXPECT_TRUE(std::equal(image_.begin(), image_.end(), FDC::Disk[0].begin()));
}
