// The page table against a plain mapping of the paging rules, over every selector value and address,
// after each kind of change of its inputs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/cartridge_menu.h"
#include "display/menu_actions.h"
#include "display/snapshot.h"
#include "machine/controls.h"
#include "machine/paging.h"
#include "machine/ports.h"
#include "machine/power.h"
#include "machine/state.h"
#include "machine_fixture.h"

namespace tvc_test {
namespace {

using z80::Mem;
using z80::Ports;

// Where an access should land: the cell read (null: it reads 0) and the cell written (null: ignored).
struct Expected {
  // Null means the table's read must reach a byte outside Mem and CartBanks that holds 0.
  const uint8_t* read;
  // Null means the write must land somewhere outside Mem and CartBanks.
  uint8_t* write;
};

// RAM uses one cell for reading and writing, so a write is seen by the next read.
Expected RamAt(uint32_t index) { return {&Mem[index], &Mem[index]}; }
// ROM reads its cell of Mem, while writes must reach no cell of the machine.
Expected RomAt(uint32_t index) { return {&Mem[index], nullptr}; }

// With a banked cartridge, both reads and writes reach the bank that port 0xA0 selects, 0x4000
// bytes per bank. Otherwise they reach the plain cartridge copy in Mem, which is writable like
// RAM.
Expected CartridgeAt(uint16_t a, uint32_t plain) {
  if (!HW::BankedCartPresent()) return RamAt(plain);
  // For example, PA0 = 5 and a = 0xC001 give 5 * 0x4000 + 1 = 0x14001 in CartBanks.
  uint8_t* cell = &HW::CartBanks[Ports[0xA0] * 0x4000u + (a & 0x3FFF)];
  return {cell, cell};
}

// The paging rules, written out per page from the selectors.
Expected Rule(uint16_t a) {
  const uint8_t p2 = Ports[2], p3 = Ports[3], p0f = Ports[0x0F], p18 = Ports[0x18];
  const bool k32 = Controls::TScreen::x32KB;
  if (a < 0x4000) {
    // Page 0 is chosen by P2 bits 3 and 4: system ROM, cartridge, RAM in place, or RAM 0xC000
    // higher (0x0010 reaches 0xC010).
    switch (p2 & 0x18) {
      case 0x00: return RomAt(a + 0x18000);
      case 0x08: return CartridgeAt(a, a + 0x14000);
      case 0x10: return RamAt(a);
      default: return RamAt(a + 0xC000);
    }
  }
  if (a < 0x8000) {
    // Page 1 is own RAM unless P2 bit 2 is set. Then P0F bits 0 and 1 pick a video page: P0F=1 and
    // a=0x4001 give 0x1C000 + 0x4001 = 0x20001.
    if ((p2 & 0x04) == 0) return RamAt(a);
    const uint32_t add[4] = {0xC000, 0x1C000, 0x20000, 0x24000};
    return RamAt(a + add[p0f & 3]);
  }
  if (a < 0xC000) {
    // With P2 bit 5 set, page 2 is own RAM, whose reads give 0 while 32K is checked though writes
    // still land. Otherwise P0F bits 2 and 3 pick the video page.
    if (p2 & 0x20) return {k32 ? nullptr : &Mem[a], &Mem[a]};
    const uint32_t add[4] = {0x8000, 0x18000, 0x1C000, 0x20000};
    return RamAt(a + add[(p0f & 0x0C) >> 2]);
  }
  // Page 3 is chosen by P2 bits 6 and 7; only 0xC0 falls through to the I/O card area.
  switch (p2 & 0xC0) {
    case 0x00: return CartridgeAt(a, a + 0x8000);
    case 0x40: return RomAt(a + 0xC000);
    case 0x80: return {k32 ? nullptr : &Mem[a], &Mem[a]};
    default: break;
  }
  // The upper 8K is ROM here: 0xE000 reaches 0x1E000.
  if (a >= 0xE000) return RomAt(a + 0x10000);
  // The lower 8K is the window of the card that P3 bits 6 and 7 select.
  switch (p3 & 0xC0) {
    case 0x00: {
      // Card 0 has RAM at 0xD000-0xDFFF (0xD000 reaches 0x2E000). Below that, P18 bits 4 and 5
      // pick one of four ROM pages: P18=0x10 sends 0xC000 to 0x39000.
      if (a >= 0xD000) return RamAt(a + 0x21000);
      const uint32_t add[4] = {0x2C000, 0x2D000, 0x2E000, 0x2F000};
      return RomAt(a + add[(p18 & 0x30) >> 4]);
    }
    // Cards 1 to 3 are read-only windows; card 1's window starts at 0x2E000, the same cells as
    // card 0's RAM.
    case 0x40: return RomAt(a + 0x22000);
    case 0x80: return RomAt(a + 0x24000);
    default: return RomAt(a + 0x26000);
  }
}

bool InsideMachine(const uint8_t* p) {
  const bool in_mem = p >= Mem.data() && p < Mem.data() + Mem.size();
  // The emptiness check keeps a machine without a banked cartridge from matching CartBanks.
  const bool in_banks = !HW::CartBanks.empty() && p >= HW::CartBanks.data() &&
                        p < HW::CartBanks.data() + HW::CartBanks.size();
  return in_mem || in_banks;
}

// Compares every address; reports the first difference.
void ExpectTableFollowsTheRules(const std::string& after) {
  SCOPED_TRACE(after);
  // With the error simulator on and page 2 not its own RAM, page 2 reads must not go straight to a
  // cell, so the table must leave those read slices null.
  const bool error_sim = ErrorSim::ErrorSimOn != 0 && (Ports[2] & 0x20) == 0;
  for (int address = 0; address < 0x10000; ++address) {
    const auto a = static_cast<uint16_t>(address);
    const Expected want = Rule(a);
    const uint8_t* read_slice = z80::Pages.read[a >> z80::kSliceShift];
    const uint8_t* write_cell = z80::Pages.write[a >> z80::kSliceShift] + (a & z80::kSliceOffsetMask);
    bool read_ok;
    if (error_sim && a >= 0x8000 && a < 0xC000) {
      read_ok = read_slice == nullptr;
    } else if (read_slice == nullptr) {
      read_ok = false;
    } else {
      const uint8_t* read_cell = read_slice + (a & z80::kSliceOffsetMask);
      // A wanted cell must be hit exactly; with none, the byte read must be 0 and lie outside the
      // machine's memory.
      read_ok = want.read ? read_cell == want.read : !InsideMachine(read_cell) && *read_cell == 0;
    }
    const bool write_ok = want.write ? write_cell == want.write : !InsideMachine(write_cell);
    // Stops at the first mismatch, so a broken table gives one message carrying all the latches.
    if (!read_ok || !write_ok) {
      ADD_FAILURE() << "address " << address << " P2=" << int(Ports[2]) << " P3=" << int(Ports[3])
                    << " P0F=" << int(Ports[0x0F]) << " P18=" << int(Ports[0x18]) << " PA0=" << int(Ports[0xA0])
                    << (read_ok ? "" : " read") << (write_ok ? "" : " write");
      return;
    }
  }
}

// Each test starts powered on. TearDown undoes the 32K, error simulator and cartridge settings and
// rebuilds the table, so the next test sees plain paging.
class PageTable : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    PowerOn();
  }
  void TearDown() override {
    ErrorSim::ErrorSimOn = 0;
    Controls::TScreen::x32KB = false;
    HW::CartName.clear();
    HW::CartBanks.clear();
    z80::RebuildPageTable();
    MachineFixture::TearDown();
  }

  // Every value of one port written through the port dispatch, with the other latches as they are.
  void SweepPort(uint8_t port, const std::string& context) {
    for (int value = 0; value < 256; ++value) {
      // Writing through PortOut makes the check cover the port dispatch rebuilding the table.
      z80::PortOut(port, static_cast<uint8_t>(value));
      ExpectTableFollowsTheRules(context + ", port " + std::to_string(port) + " := " + std::to_string(value));
      if (HasFailure()) return;
    }
  }

  void Latches(uint8_t p2, uint8_t p3, uint8_t p0f, uint8_t p18) {
    z80::PortOut(2, p2);
    z80::PortOut(3, p3);
    z80::PortOut(0x0F, p0f);
    z80::PortOut(0x18, p18);
  }
};

TEST_F(PageTable, FollowsEveryPortOfThePaging) {
  ExpectTableFollowsTheRules("power-on and reset");
  // P3 picks card 1, and P0F puts video page 1 in page 1 and video page 2 in page 2, while every
  // value of P2 is tried.
  Latches(0, 0x40, 0x09, 0x20);
  SweepPort(2, "P3=0x40 P0F=9 P18=0x20");
  // P2=0x04 shows video pages in both pages 1 and 2, so the P0F sweep reaches both of its fields.
  Latches(0x04, 0, 0, 0);
  SweepPort(0x0F, "video pages in pages 1 and 2");
  // P2=0xC0 opens the card area in page 3 while P3 runs through every card.
  Latches(0xC0, 0, 0, 0x10);
  SweepPort(3, "card windows");
  Latches(0xC0, 0, 0, 0);
  SweepPort(0x18, "card 0 ROM pages");
}

// A write may change a single bit, which a sweep in counting order never does alone for the high bits.
TEST_F(PageTable, FollowsEverySingleBitChangeOfAPagingPort) {
  for (const uint8_t p2 : {0x00, 0x5A, 0xA5, 0xC4, 0xFF}) {
    for (const uint8_t p3 : {0x55, 0xAA}) {
      for (const uint8_t port : {0x02, 0x03, 0x0F, 0x18}) {
        for (int bit = 0; bit < 8; ++bit) {
          Latches(p2, p3, 0x5A, 0x25);
          // Flips one bit of the latched value; for example, P2=0xC4 with bit 7 flipped becomes
          // 0x44.
          z80::PortOut(port, static_cast<uint8_t>(Ports[port] ^ (1 << bit)));
          ExpectTableFollowsTheRules("P2=" + std::to_string(p2) + " P3=" + std::to_string(p3) + ", bit " +
                                     std::to_string(bit) + " of port " + std::to_string(port));
          if (HasFailure()) return;
        }
      }
    }
  }
}

TEST_F(PageTable, FollowsTheBankedCartridgeThirtyTwoKAndTheErrorSimulator) {
  // 256 banks of 0x4000 bytes, each starting with its own number, so a wrong bank shows.
  std::vector<uint8_t> image(0x4000 * 256);
  for (size_t i = 0; i < image.size(); i += 0x4000) image[i] = static_cast<uint8_t>(i >> 14);
  WriteFile("pelmor.crt", image);
  ASSERT_TRUE(Media::LoadCRT("pelmor.crt"));
  ASSERT_TRUE(HW::BankedCartPresent());
  z80::PortOut(2, 0x08);   // the cartridge in pages 0 and 3
  SweepPort(0xA0, "banked cartridge");
  Media::UnloadCRT();
  // After unloading, the rules fall back to the plain cartridge region in Mem.
  Latches(0x08, 0, 0, 0);
  ExpectTableFollowsTheRules("cartridge unloaded");

  Menu::Toggle32K();
  ASSERT_TRUE(Controls::TScreen::x32KB);
  ExpectTableFollowsTheRules("32K checked, after its power-on");
  SweepPort(2, "32K");
  Menu::Toggle32K();
  // P2=0xA0 puts own RAM in pages 2 and 3, the two pages 32K affects, so unchecking must restore
  // their reads.
  z80::PortOut(2, 0xA0);
  ExpectTableFollowsTheRules("32K unchecked");

  ErrorSim::ErrorSimOn = 1;   // what the error simulator's "Enabled" box does
  // Rebuilt by hand, since the flag was set directly rather than through a port.
  z80::RebuildPageTable();
  SweepPort(2, "error simulator");
}

TEST_F(PageTable, FollowsResetPowerOnAndASnapshotLoad) {
  Latches(0xB0, 0xC0, 0x0F, 0x30);
  const std::string snapshot = (folder_ / "paged").string();
  ASSERT_TRUE(Media::SaveSnapshot(snapshot));
  HW::HwReset();
  ExpectTableFollowsTheRules("reset");
  // Different values before loading, so the load itself must put back P2=0xB0 and rebuild the
  // table.
  Latches(0x5C, 0x80, 0x06, 0x10);
  ASSERT_TRUE(Media::LoadSnapShot(snapshot + ".tvs"));
  ASSERT_EQ(Ports[2], 0xB0);
  ExpectTableFollowsTheRules("snapshot load");
  HW::PowerOn();
  ExpectTableFollowsTheRules("power-on");
}

}  // namespace
}  // namespace tvc_test
