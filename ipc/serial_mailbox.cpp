// The mailbox's count-then-data and data-then-count orders, with the fences that keep them across processes.
#include "ipc/serial_mailbox.h"

#include <atomic>

namespace SerialMailbox {

SlotCounts Counts(const MMapper& map) {
  uint8_t counts[2];
  static_assert(kTx.count == kRx.count + 1);
  map.ReadMap(counts, 2, kRx.count);
  std::atomic_thread_fence(std::memory_order_acquire);   // the data is read only after its count
  return {counts[0], counts[1]};
}

void Fill(MMapper& map, const Slot& slot, const uint8_t* bytes, uint8_t count) {
  map.WriteMap(bytes, count, slot.data);
  std::atomic_thread_fence(std::memory_order_release);   // the other side sees the data before the count
  map.WriteMap(&count, 1, slot.count);
}

std::vector<uint8_t> Take(MMapper& map, const Slot& slot, uint8_t count) {
  std::vector<uint8_t> bytes(count);
  map.ReadMap(bytes.data(), count, slot.data);
  std::atomic_thread_fence(std::memory_order_release);   // the slot is freed only after it was read
  const uint8_t free_slot = 0;
  map.WriteMap(&free_slot, 1, slot.count);
  return bytes;
}

}  // namespace SerialMailbox
