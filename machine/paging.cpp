// Page selection by ports 2, 3, 0x0F, 0x18 and 0xA0, the "32K" rule and ROM write protection, as a page table.
#include "machine/paging.h"

#include <cstdio>
#include <cstdlib>

#include "machine/controls.h"
#include "machine/state.h"

namespace z80 {

namespace {

constexpr uint32_t kSliceSize = 1u << kSliceShift;

const std::array<uint8_t, kSliceSize> kZeroSlice{};   // what "32K" hides reads as
std::array<uint8_t, kSliceSize> write_sink{};         // where ignored writes go

// Where one slice lands: read from, write to.
struct Target {
  const uint8_t* read;
  uint8_t* write;
};

Target Ram(uint32_t index) { return {&Mem[index], &Mem[index]}; }
Target Rom(uint32_t index) { return {&Mem[index], write_sink.data()}; }

// U2 and U3 in pages 2 and 3 read 0 while "32K" is checked, and still take writes.
Target UpperRam(uint16_t a) { return {Controls::TScreen::x32KB ? kZeroSlice.data() : &Mem[a], &Mem[a]}; }

Target Cartridge(uint16_t offset) {
  if (HW::BankedCartPresent()) {
    uint8_t* cell = &HW::CartBanks[static_cast<size_t>(Ports[0xA0]) * kCartBankSize + offset];
    return {cell, cell};
  }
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

// The first cell of the slice that starts at address a.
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

// The error simulator acts on reads of page 2 while it shows a video page.
bool ErrorSimReads() { return ErrorSim::ErrorSimOn != 0 && (Ports[2] & 0x20) == 0; }

// Everything the table depends on, cheap enough to compare at every access of a Debug build; the
// cartridge by its banks and the length of its name.
struct Inputs {
  std::array<uint8_t, 5> ports;
  bool x32kb, error_sim;
  const uint8_t* banks;
  size_t bank_bytes, name_length;
  bool operator==(const Inputs&) const = default;
};

Inputs PagingInputs() {
  return {{Ports[2], Ports[3], Ports[0x0F], Ports[0x18], Ports[0xA0]}, Controls::TScreen::x32KB,
          ErrorSimReads(), HW::CartBanks.data(), HW::CartBanks.size(), HW::CartName.size()};
}

[[maybe_unused]] Inputs built_from{};

constexpr int kSlicesPerPage = 0x4000 >> kSliceShift;

void RebuildPage(int page) {
  for (int s = page * kSlicesPerPage; s < (page + 1) * kSlicesPerPage; ++s) {
    const Target t = Map(static_cast<uint16_t>(s << kSliceShift));
    Pages.read[s] = t.read;
    Pages.write[s] = t.write;
  }
  if (page == 2 && ErrorSimReads()) {
    for (int s = 2 * kSlicesPerPage; s < 3 * kSlicesPerPage; ++s) Pages.read[s] = nullptr;
  }
}

// The 16 KB pages (bit k for page k) whose mapping a change of the port's bits in `changed` can move;
// the bits the paging does not read (port 3's keyboard row, say) move none.
uint8_t PagesMovedBy(uint8_t port, uint8_t changed) {
  const auto page_if = [changed](uint8_t bits, uint8_t pages) { return (changed & bits) ? pages : 0; };
  switch (port) {
    case 0x02: return page_if(0x18, 1) | page_if(0x04, 2) | page_if(0x20, 4) | page_if(0xC0, 8);
    case 0x0F: return page_if(0x03, 2) | page_if(0x0C, 4);   // the video pages shown in pages 1 and 2
    case 0x03: return page_if(0xC0, 8);                      // the card in the card window
    case 0x18: return page_if(0x30, 8);                      // the card ROM's bank
    default: return page_if(0xFF, 1 | 8);                    // 0xA0: the cartridge bank, in page 0 or 3
  }
}

// The table for the reset state exists before anything else runs.
[[maybe_unused]] const bool initial_table = (RebuildPageTable(), true);

}  // namespace

void RebuildPageTable() {
  for (int page = 0; page < 4; ++page) RebuildPage(page);
#ifndef NDEBUG
  built_from = PagingInputs();
#endif
}

void PagingPortWritten(uint8_t port, uint8_t old_value) {
  const uint8_t moved = PagesMovedBy(port, static_cast<uint8_t>(old_value ^ Ports[port]));
  if (moved != 0) {   // else a keyboard row or another bit the paging does not read
    for (int page = 0; page < 4; ++page) {
      if (moved & (1 << page)) RebuildPage(page);
    }
  }
#ifndef NDEBUG
  // Debug builds check that the pages left alone are those a whole rebuild would leave as they are.
  const PageTable partial = Pages;
  RebuildPageTable();
  if (partial.read != Pages.read || partial.write != Pages.write) {
    std::fputs("page table: a port write left a page it moves\n", stderr);
    std::abort();
  }
#endif
}

uint8_t ErrorSimRead(uint16_t address) {
  // The corruption stays in video page 0 at the offset, whichever video page is shown.
  Mem[address + 0x8000u] |= 0x37;
  return Map(address & ~kSliceOffsetMask).read[address & kSliceOffsetMask];
}

void CheckPageTableCurrent() {
  if (PagingInputs() == built_from) return;
  std::fputs("page table stale: a paging input changed without RebuildPageTable()\n", stderr);
  std::abort();
}

}  // namespace z80
