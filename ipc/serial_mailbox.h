// The serial mailbox "MMRS232" that the emulator's serial card and the serial bridge share.
//
// One single-slot mailbox per direction. The producer fills a slot only while its count is 0:
// the data first, then the count that publishes it. The consumer reads the count before the data
// it guards, takes the bytes and writes the count back to 0. Each side writes only the bytes it
// owns at that moment and never a copy of the whole block, so the two processes need no lock.
//
//   emulator: Fill(map, kTx, bytes) when Counts(map).tx == 0;  Take(map, kRx, counts.rx) when != 0
//   bridge:   Take(map, kTx, counts.tx) when != 0;             Fill(map, kRx, bytes) when rx == 0
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ipc/mmapper.h"

namespace SerialMailbox {

constexpr const char* kBlockName = "MMRS232";

// The block as both programs lay it out: no header, every count one unsigned byte.
struct SerialBlock {
  uint8_t RxData[256];    // PC port to TVC; the first RxCount bytes count; the bridge writes it
  uint8_t TxData[256];    // TVC to PC port; the first TxCount bytes count; the emulator writes it
  uint8_t RxCount;        // 0 = slot free; the bridge sets 1 to 32, the emulator sets 0 again
  uint8_t TxCount;        // 0 = slot free; the emulator sets 1 to 255, the bridge sets 0 again
  uint8_t Reserved[21];   // stays 0
};

constexpr int32_t kBlockSize = 535;
static_assert(sizeof(SerialBlock) == kBlockSize);
static_assert(offsetof(SerialBlock, TxData) == 256);
static_assert(offsetof(SerialBlock, RxCount) == 512);
static_assert(offsetof(SerialBlock, TxCount) == 513);
static_assert(offsetof(SerialBlock, Reserved) == 514);

// One direction: where its data and count lie, and how many bytes one slot carries.
struct Slot {
  int32_t data;
  int32_t count;
  int32_t capacity;
};

constexpr Slot kRx{offsetof(SerialBlock, RxData), offsetof(SerialBlock, RxCount), 32};    // the bridge's read size
constexpr Slot kTx{offsetof(SerialBlock, TxData), offsetof(SerialBlock, TxCount), 255};   // the count's range

struct SlotCounts {
  uint8_t rx = 0;
  uint8_t tx = 0;
};

// Both counts, read before any data they guard.
SlotCounts Counts(const MMapper& map);

// Publishes bytes (1 to the slot's capacity) in a free slot: the data, then the count.
void Fill(MMapper& map, const Slot& slot, const uint8_t* bytes, uint8_t count);

// Takes the count bytes of a full slot and frees it.
std::vector<uint8_t> Take(MMapper& map, const Slot& slot, uint8_t count);

}  // namespace SerialMailbox
