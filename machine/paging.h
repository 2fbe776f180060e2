// The processor's view of memory: the TVC page selection over the physical image Mem, through a page table.
#pragma once

#include <array>
#include <cstdint>

namespace z80 {

// The table maps the address space in 4 KB slices, the finest step of the page selection.
constexpr int kSliceShift = 12;
constexpr int kSliceCount = 0x10000 >> kSliceShift;
constexpr uint16_t kSliceOffsetMask = (1u << kSliceShift) - 1;

struct PageTable {
  // Where each slice reads; null means the error simulator's slow read of page 2.
  std::array<const uint8_t*, kSliceCount> read{};
  // Where each slice writes; ignored writes land in a sink.
  std::array<uint8_t*, kSliceCount> write{};
};

inline PageTable Pages;

// Rebuilds Pages from its inputs: ports 2, 3, 0x0F, 0x18 and 0xA0, "32K", the banked cartridge and the
// error simulator. Every writer of one of those cells calls it afterwards.
void RebuildPageTable();

// After a write of paging port 2, 3, 0x0F, 0x18 or 0xA0 that held old_value: rebuilds the pages it moves.
void PagingPortWritten(uint8_t port, uint8_t old_value);

// A read of page 2 while the error simulator corrupts video page 0.
uint8_t ErrorSimRead(uint16_t address);

// Debug builds check at each access that the table was rebuilt after its inputs last changed.
void CheckPageTableCurrent();

inline uint8_t MemRead(uint16_t address) {
#ifndef NDEBUG
  CheckPageTableCurrent();
#endif
  const uint8_t* slice = Pages.read[address >> kSliceShift];
  if (slice != nullptr) [[likely]]
    return slice[address & kSliceOffsetMask];
  return ErrorSimRead(address);
}

inline void MemWrite(uint16_t address, uint8_t value) {
#ifndef NDEBUG
  CheckPageTableCurrent();
#endif
  Pages.write[address >> kSliceShift][address & kSliceOffsetMask] = value;
}

}  // namespace z80
