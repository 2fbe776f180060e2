// The port map: latches, the status cell, keyboard, CRTC, the beeper slot and the trace list.
#include <gtest/gtest.h>

#include "machine/ports.h"
#include "machine_fixture.h"
#include "sound/sound_cells.h"

using namespace tvc_test;
using z80::PortIn;
using z80::PortOut;
using z80::Ports;

namespace {

class PortMap : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    PowerOn();
  }
};

}  // namespace

TEST_F(PortMap, CrtcIndexDataAndMasks) {
  // Port 0x70 selects a register and 0x71 writes it. Each row gives the value stored after the
  // register's mask: R8 keeps 0xFF as 0xF3, and R14 drops 0x40 to 0.
  struct Case { uint8_t reg, written, stored; };
  const Case cases[] = {
      {0, 0xFF, 0xFF}, {4, 0xFF, 0x7F}, {5, 0xFF, 0x1F}, {6, 0xFF, 0x7F}, {7, 0xFF, 0x7F},
      {8, 0xFF, 0xF3}, {9, 0xFF, 0x1F}, {10, 0xFF, 0x7F}, {11, 0xFF, 0x1F}, {12, 0xFF, 0x3F},
      {13, 0xFF, 0xFF}, {14, 0x40, 0x00}, {15, 0xAB, 0xAB}, {16, 0xFF, 0x3F}, {17, 0xFF, 0xFF},
  };
  for (const auto& c : cases) {
    PortOut(0x70, c.reg);
    PortOut(0x71, c.written);
    EXPECT_EQ(HW::CRTCReg[c.reg], c.stored) << "R" << int(c.reg);
  }
  EXPECT_EQ(Ports[0x71], 0);   // data ports are not latched

  PortOut(0x72, 0xE5);         // index masked to 5 bits, latched masked
  // The current index is held in CRTCReg[18]: 0xE5 masked to 5 bits is 5.
  EXPECT_EQ(HW::CRTCReg[18], 5);
  EXPECT_EQ(Ports[0x72], 5);
  EXPECT_EQ(PortIn(0x71), 0xFF);   // registers below 12 read 0xFF
  PortOut(0x70, 14);
  // Port 0x73 reads the selected register too, while the index port reads 0xFF.
  EXPECT_EQ(PortIn(0x73), HW::CRTCReg[14]);
  EXPECT_EQ(PortIn(0x70), 0xFF);

  PortOut(0x70, 20);           // no register 18 to 31: writes are ignored, reads give 0xFF
  PortOut(0x71, 0x12);
  // 20 fits in 5 bits, so it becomes the index unchanged while the data write is dropped.
  EXPECT_EQ(HW::CRTCReg[18], 20);
  EXPECT_EQ(PortIn(0x71), 0xFF);
}

TEST_F(PortMap, StatusCellReadAndWrites) {
  EXPECT_EQ(Ports[0x59], 0xBF);
  EXPECT_EQ(PortIn(0x59), 0xDF);   // colour, printer ready, no tape level
  Controls::TScreen::xScreenBW = true;
  Ports[0x59] = 0x3F;
  // In black and white, the read through 0x5D clears bit 6, sets bit 7 and stores the result back
  // into the status cell.
  const uint8_t bw = PortIn(0x5D);
  EXPECT_EQ(bw & 0x40, 0);
  EXPECT_EQ(bw & 0x80, 0x80);
  EXPECT_EQ(Ports[0x59], bw);

  Ports[0x59] = 0x00;
  PortOut(0x58, 0);
  PortOut(0x5D, 0);
  PortOut(0x5A, 0);
  PortOut(0x5F, 0);
  // Starting from 0, these four writes leave the status cell's low four bits set, and port 0x58
  // keeps no latch.
  EXPECT_EQ(Ports[0x59], 0x0F);
  EXPECT_EQ(Ports[0x58], 0);
}

TEST_F(PortMap, PortSevenAcknowledgesEvenWithInterruptsOff) {
  z80::IntReq = 1;
  z80::IFF1 = 0;
  Ports[0x59] = 0xAF;
  // The acknowledge clears the request even with IFF1 clear, sets bit 4 of the status cell (0xAF
  // to 0xBF) and is not latched.
  PortOut(0x07, 0x00);
  EXPECT_EQ(z80::IntReq, 0);
  EXPECT_EQ(Ports[0x59], 0xBF);
  EXPECT_EQ(Ports[0x07], 0);
}

TEST_F(PortMap, KeyboardRowsReadInverted) {
  HW::KeyMatrix[3] = 0x21;
  // The low four bits of port 3 pick row 3; its 0x21 reads back inverted as 0xDE through both 0x58
  // and 0x5C.
  PortOut(0x03, 0xC3);
  EXPECT_EQ(PortIn(0x58), 0xDE);
  EXPECT_EQ(PortIn(0x5C), 0xDE);
  PortOut(0x03, 0x0F);   // rows 11 to 15 have no keys
  EXPECT_EQ(PortIn(0x58), 0xFF);
}

TEST_F(PortMap, CardIdentificationFollowsMenus) {
  // The menu flags take effect at the next read, without a power-on.
  EXPECT_EQ(PortIn(0x5A), 0xFF);
  Controls::TScreen::xio0 = true;
  EXPECT_EQ(PortIn(0x5E), 0xFE);
  Controls::TScreen::xio1 = true;
  EXPECT_EQ(PortIn(0x5A), 0xF2);
}

TEST_F(PortMap, SoundTimerReload) {
  PortOut(0x04, 0x10);
  PortOut(0x05, 0x23);
  EXPECT_EQ(PortIn(0x5B), 0xFF);
  // The reload is (4096 - (P5 low four bits) * 256 - P4) * 16, so 0x23 and 0x10 give (4096 - 768 -
  // 16) * 16 = 52992.
  EXPECT_EQ(HW::SoundCounter, (4096 - 3 * 256 - 0x10) * 16);
  PortOut(0x04, 0);
  PortOut(0x05, 0);
  // With both ports at zero the reload is the full 65536; a read of 0x5F restarts the timer as
  // 0x5B does.
  PortIn(0x5F);
  EXPECT_EQ(HW::SoundCounter, 65536);
}

TEST_F(PortMap, PortSixStrobesPrinterAndRecordsBeeper) {
  SoundFX::DacBuf.fill(0);
  PortOut(0x01, 'A');
  Ports[0x59] = 0xFF;
  z80::FrameT = 1420;
  PortOut(0x06, 0x3C);   // bit 7 clear: strobe
  // The strobe hands port 1's byte to the printer and clears bit 7 of the status cell.
  EXPECT_EQ(HW::PrintChar, 'A');
  EXPECT_EQ(Ports[0x59], 0x7F);
  // The beeper value goes to the sound slot for FrameT: 1420 lands in slot 10, where 0x3C stores
  // 16 + 15.
  EXPECT_EQ(SoundFX::DacBuf[10], 16 + 15);
  EXPECT_EQ(Ports[0x06], 0x3C);

  Ports[0x59] = 0xFF;
  HW::PrintChar = 0;
  z80::FrameT = 62499;
  PortOut(0x06, 0x84);   // bit 7 set: beeper only
  EXPECT_EQ(HW::PrintChar, 0);
  EXPECT_EQ(Ports[0x59], 0xFF);
  // FrameT 62499 reaches slot 440, the last one; 0x84 stores 17 there.
  EXPECT_EQ(SoundFX::DacBuf[440], 17);
  z80::FrameT = 70000;   // past the frame: clamped to the last slot
  PortOut(0x06, 0x80);
  EXPECT_EQ(SoundFX::DacBuf[440], 16);
}

TEST_F(PortMap, LatchedAndDeviceOnlyPorts) {
  for (int port : {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x0F, 0x18, 0x21, 0x60, 0x64, 0x6F, 0xA0}) {
    PortOut(static_cast<uint8_t>(port), 0x01);
    EXPECT_EQ(Ports[port], 0x01) << port;
  }
  // These ports answer a device but latch nothing, and none of the writes above is traced.
  for (int port : {0x0C, 0x10, 0x14, 0x20, 0x30, 0x32, 0x34, 0x36, 0x38, 0x3A, 0x3C, 0x50, 0x57, 0xE0, 0xF8, 0xFD}) {
    Ports[port] = 0x99;
    PortOut(static_cast<uint8_t>(port), 0x01);
    EXPECT_EQ(Ports[port], 0x99) << port;
  }
  EXPECT_TRUE(Controls::TScreen::List1.empty());
}

TEST_F(PortMap, UnansweredPortsAreTracedWithCaps) {
  auto& list = Controls::TScreen::List1;
  // An unanswered read is traced as R plus the decimal port, a write as W plus the port; the write
  // is still latched.
  PortIn(0x60);
  PortOut(0x1F, 7);
  EXPECT_EQ(list, (std::vector<std::string>{"R96", "W31"}));
  EXPECT_EQ(Ports[0x1F], 7);

  list.clear();
  for (int i = 0; i < 101; ++i) PortIn(0x08);
  EXPECT_EQ(list.size(), 101u);
  PortIn(0x08);   // above 100 entries: cleared, then appended
  EXPECT_EQ(list.size(), 1u);

  list.assign(36, "x");
  PortOut(0xF9, 0);   // a write clears above 35
  EXPECT_EQ(list, (std::vector<std::string>{"W249"}));
  list.assign(35, "x");
  PortOut(0xF9, 0);
  EXPECT_EQ(list.size(), 36u);
}

TEST_F(PortMap, SoundCardPageSelection) {
  // Power-on shows page 3 of the sound card image; writes to 0x36 or 0x37 fill the whole window
  // 0x30000-0x31FFF with another page.
  EXPECT_EQ(z80::Mem[0x30000], SoundCardMarker(3));
  PortOut(0x36, 0x05);
  EXPECT_EQ(z80::Mem[0x30000], SoundCardMarker(1));
  EXPECT_EQ(z80::Mem[0x31FFF], SoundCardMarker(1));
  PortOut(0x37, 0x02);
  EXPECT_EQ(z80::Mem[0x30000], SoundCardMarker(2));
}
