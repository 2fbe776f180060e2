// The processor's view of memory under every page selection.
#include <gtest/gtest.h>

#include "machine/paging.h"
#include "machine_fixture.h"

using namespace tvc_test;
using z80::Mem;
using z80::MemRead;
using z80::MemWrite;
using z80::Ports;

namespace {

class Paging : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    PowerOn();
  }
};

// One row holds the four latches, a processor address, the Mem cell it must reach and whether
// writes reach that cell.
struct Selection {
  uint8_t p2, p3, p0f, p18;
  uint16_t address;
  int32_t index;      // cell of Mem the access reaches
  bool writable;
};

// Every selector value of every page; index -1 would mean "not in Mem".
const Selection kSelections[] = {
    // page 0
    {0x00, 0, 0, 0, 0x0000, 0x18000, false},
    {0x00, 0, 0, 0, 0x3FFF, 0x1BFFF, false},
    {0x08, 0, 0, 0, 0x0123, 0x14123, true},
    {0x10, 0, 0, 0, 0x2000, 0x02000, true},
    {0x18, 0, 0, 0, 0x0010, 0x0C010, true},
    // page 1
    {0x00, 0, 0, 0, 0x4000, 0x04000, true},
    {0x04, 0, 0, 0, 0x4000, 0x10000, true},
    {0x04, 0, 1, 0, 0x4001, 0x20001, true},
    {0x04, 0, 2, 0, 0x4000, 0x24000, true},
    {0x04, 0, 3, 0, 0x7FFF, 0x2BFFF, true},
    // page 2
    {0x20, 0, 0, 0, 0x9000, 0x09000, true},
    {0x00, 0, 0x0, 0, 0x8000, 0x10000, true},
    {0x00, 0, 0x4, 0, 0x8000, 0x20000, true},
    {0x00, 0, 0x8, 0, 0x8000, 0x24000, true},
    {0x00, 0, 0xC, 0, 0xBFFF, 0x2BFFF, true},
    // page 3
    {0x00, 0, 0, 0, 0xC000, 0x14000, true},
    {0x40, 0, 0, 0, 0xC000, 0x18000, false},
    {0x80, 0, 0, 0, 0xFFFF, 0x0FFFF, true},
    {0xC0, 0, 0, 0, 0xE000, 0x1E000, false},
    {0xC0, 0, 0, 0, 0xFFFF, 0x1FFFF, false},
    // I/O card windows
    {0xC0, 0x00, 0, 0x00, 0xC000, 0x38000, false},
    {0xC0, 0x00, 0, 0x10, 0xC000, 0x39000, false},
    {0xC0, 0x00, 0, 0x20, 0xC000, 0x3A000, false},
    {0xC0, 0x00, 0, 0x30, 0xCFFF, 0x3BFFF, false},
    {0xC0, 0x00, 0, 0x00, 0xD000, 0x2E000, true},
    {0xC0, 0x40, 0, 0x00, 0xC000, 0x2E000, false},
    {0xC0, 0x80, 0, 0x00, 0xC000, 0x30000, false},
    {0xC0, 0xC0, 0, 0x00, 0xDFFF, 0x33FFF, false},
};

}  // namespace

TEST_F(Paging, EverySelectionReachesItsCell) {
  for (const auto& s : kSelections) {
    SCOPED_TRACE(::testing::Message() << "P2=" << int(s.p2) << " P3=" << int(s.p3) << " P0F=" << int(s.p0f)
                                      << " P18=" << int(s.p18) << " address=" << s.address);
    Ports[2] = s.p2;
    Ports[3] = s.p3;
    Ports[0x0F] = s.p0f;
    Ports[0x18] = s.p18;
    // The latches are set directly, bypassing the port dispatch, so the table is rebuilt by hand.
    z80::RebuildPageTable();
    // Marking the cell through Mem rather than the processor means the read below proves where the
    // address lands.
    Mem[s.index] = 0x5A;
    EXPECT_EQ(MemRead(s.address), 0x5A);
    MemWrite(s.address, 0xA5);
    // A ROM row must keep the mark 0x5A, both in Mem and when read back.
    EXPECT_EQ(Mem[s.index], s.writable ? 0xA5 : 0x5A);
    EXPECT_EQ(MemRead(s.address), s.writable ? 0xA5 : 0x5A);
  }
}

// Power-on leaves P2 at 0, so page 0 shows the BASIC image at 0x18000 and a write there is
// dropped.
TEST_F(Paging, ResetShowsSystemRomAtZeroAndProtectsIt) {
  EXPECT_EQ(Ports[2], 0);
  EXPECT_EQ(MemRead(0x0000), kBasic12First);
  MemWrite(0x0000, 0x00);
  EXPECT_EQ(MemRead(0x0000), kBasic12First);
  EXPECT_EQ(Mem[0x18000], kBasic12First);
}

TEST_F(Paging, ThirtyTwoKReadsZeroButKeepsWrites) {
  Controls::TScreen::x32KB = true;
  Ports[2] = 0x20;
  z80::RebuildPageTable();
  // Own RAM in page 2: the write lands in Mem at 0x9000, but reads give 0 while 32K is on.
  MemWrite(0x9000, 0x77);
  EXPECT_EQ(Mem[0x9000], 0x77);
  EXPECT_EQ(MemRead(0x9000), 0);
  Ports[2] = 0x80;
  z80::RebuildPageTable();
  MemWrite(0xF000, 0x66);
  EXPECT_EQ(MemRead(0xF000), 0);
  Ports[2] = 0x18;   // U3 in page 0 is not affected
  z80::RebuildPageTable();
  // P2=0x18 maps 0x3000 to 0x3000 + 0xC000 = 0xF000, so page 0 shows the byte written through page
  // 3.
  EXPECT_EQ(MemRead(0x3000), 0x66);
  Controls::TScreen::x32KB = false;
  Ports[2] = 0x20;
  z80::RebuildPageTable();
  // With 32K off, the byte written first reads back again.
  EXPECT_EQ(MemRead(0x9000), 0x77);
}

TEST_F(Paging, CardZeroRamIsCardOneWindow) {
  Ports[2] = 0xC0;
  Ports[3] = 0x00;
  z80::RebuildPageTable();
  MemWrite(0xD000, 0x42);
  EXPECT_EQ(Mem[0x2E000], 0x42);
  Ports[3] = 0x40;
  z80::RebuildPageTable();
  // Card 1's window at 0xC000 reads the same cell, Mem 0x2E000.
  EXPECT_EQ(MemRead(0xC000), 0x42);
  MemWrite(0xC000, 0x00);   // writes into the windows of cards 1 to 3 are ignored
  EXPECT_EQ(Mem[0x2E000], 0x42);
}

TEST_F(Paging, ErrorSimulatorCorruptsVideoPageZero) {
  ErrorSim::ErrorSimOn = 1;
  Ports[2] = 0x00;
  z80::RebuildPageTable();
  Ports[0x0F] = 0x04;   // video page 1 in page 2
  z80::RebuildPageTable();
  // P0F=4 puts video page 1 (0x20000) in page 2. The read returns its byte and also rewrites the
  // cell at the same offset of video page 0, to 0x37 here.
  Mem[0x20000] = 0x80;
  EXPECT_EQ(MemRead(0x8000), 0x80);
  EXPECT_EQ(Mem[0x10000], 0x37);
  Ports[2] = 0x20;      // U2 selected: no corruption
  z80::RebuildPageTable();
  Mem[0x10001] = 0;
  // With page 2 as own RAM, the same read leaves video page 0 alone.
  MemRead(0x8001);
  EXPECT_EQ(Mem[0x10001], 0);
  // Cleared so later tests run without the simulator.
  ErrorSim::ErrorSimOn = 0;
  z80::RebuildPageTable();
}

TEST(PagingAddresses, FullRangeStaysInsideTheImage) {
  // Every address under every selector value reads and writes a cell of Mem; only ROM selections
  // send their writes elsewhere (nowhere), and the system ROM at 0 shows where that is.
  z80::Ports.fill(0);
  // All latches at 0 put the system ROM in page 0, so slice 0's write pointer shows where ROM
  // writes go.
  z80::RebuildPageTable();
  const uint8_t* ignored = z80::Pages.write[0];
  auto inside = [](const uint8_t* p) { return p >= Mem.data() && p < Mem.data() + Mem.size(); };
  // P2 steps by 4 because the rules use neither of its two low bits, and P0F takes P2's complement
  // so the video selections change with it.
  for (int p2 = 0; p2 < 256; p2 += 4)
    for (int p3 : {0x00, 0x40, 0x80, 0xC0})
      for (int p18 : {0x00, 0x10, 0x20, 0x30}) {
        z80::Ports[2] = static_cast<uint8_t>(p2);
        z80::Ports[3] = static_cast<uint8_t>(p3);
        z80::Ports[0x18] = static_cast<uint8_t>(p18);
        z80::Ports[0x0F] = static_cast<uint8_t>(p2 ^ 0xFF);
        z80::RebuildPageTable();
        // A step of 0x3FF samples 65 addresses, each at a different offset from a 1K boundary.
        for (int a = 0; a < 0x10000; a += 0x3FF) {
          const int slice = a >> z80::kSliceShift;
          const int offset = a & z80::kSliceOffsetMask;
          ASSERT_TRUE(inside(z80::Pages.read[slice] + offset)) << "P2=" << p2 << " address " << a;
          const uint8_t* write = z80::Pages.write[slice] + offset;
          // Writes stay in Mem or reach the same offset of ROM's write target.
          ASSERT_TRUE(inside(write) || write == ignored + offset) << "P2=" << p2 << " address " << a;
          z80::MemWrite(static_cast<uint16_t>(a), z80::MemRead(static_cast<uint16_t>(a)));
        }
      }
}
