// Page selection by ports 2, 3, 0x0F, 0x18 and 0xA0, the "32K" rule and ROM write protection.
#include "machine/paging.h"

#include "machine/controls.h"
#include "machine/state.h"

namespace z80 {

namespace {

// Where one processor access lands: the cell, and whether it reads (else 0) and takes writes.
struct Target {
  uint8_t* cell;
  bool readable;
  bool writable;
};

Target Ram(uint32_t index) { return {&Mem[index], true, true}; }
Target Rom(uint32_t index) { return {&Mem[index], true, false}; }

// U2 and U3 in pages 2 and 3 read 0 while "32K" is checked, and still take writes.
Target UpperRam(uint16_t a) { return {&Mem[a], !Controls::TScreen::x32KB, true}; }

Target Cartridge(uint16_t offset) {
  if (HW::BankedCartPresent())
    return {&HW::CartBanks[static_cast<size_t>(Ports[0xA0]) * kCartBankSize + offset], true, true};
  return Ram(0x14000u + offset);
}

Target VideoPage(uint32_t page, uint16_t offset) {
  static constexpr uint32_t kBase[4] = {0x10000, 0x20000, 0x24000, 0x28000};
  return Ram(kBase[page] + offset);
}

Target CardWindow(uint16_t a) {
  switch (Ports[3] & 0xC0) {
    case 0x00:
      if (a < 0xD000) return Rom(0x38000u + ((Ports[0x18] & 0x30u) >> 4) * 0x1000u + (a - 0xC000u));
      return Ram(a + 0x21000u);   // card 0 RAM
    case 0x40: return Rom(a + 0x22000u);
    case 0x80: return Rom(a + 0x24000u);
    default:   return Rom(a + 0x26000u);
  }
}

Target Map(uint16_t a) {
  const uint8_t p2 = Ports[2];
  switch (a >> 14) {
    case 0:
      switch (p2 & 0x18) {
        case 0x00: return Rom(a + 0x18000u);
        case 0x08: return Cartridge(a);
        case 0x10: return Ram(a);
        default:   return Ram(a + 0xC000u);
      }
    case 1:
      if ((p2 & 0x04) == 0) return Ram(a);
      return VideoPage(Ports[0x0F] & 3, a - 0x4000);
    case 2:
      if (p2 & 0x20) return UpperRam(a);
      return VideoPage((Ports[0x0F] >> 2) & 3, a - 0x8000);
    default:
      switch (p2 & 0xC0) {
        case 0x00: return Cartridge(a - 0xC000);
        case 0x40: return Rom(a + 0xC000u);
        case 0x80: return UpperRam(a);
        default:   return a >= 0xE000 ? Rom(a + 0x10000u) : CardWindow(a);
      }
  }
}

}  // namespace

uint8_t MemRead(uint16_t address) {
  // The error simulator corrupts video page 0 at the offset read through page 2.
  if (ErrorSim::ErrorSimOn != 0 && (address >> 14) == 2 && (Ports[2] & 0x20) == 0)
    Mem[address + 0x8000u] |= 0x37;
  const Target t = Map(address);
  return t.readable ? *t.cell : 0;
}

void MemWrite(uint16_t address, uint8_t value) {
  const Target t = Map(address);
  if (t.writable) *t.cell = value;
}

}  // namespace z80
