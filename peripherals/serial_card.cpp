// The serial card's queues and its mailbox exchange with the serial bridge.
#include "peripherals/serial_card.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ipc/serial_mailbox.h"
#include "machine/hooks.h"

namespace SerialPort {

namespace {

constexpr uint8_t kStatusIdle = 0x85;
constexpr uint8_t kStatusReceived = 0x87;

// Hands the oldest bytes, at most one slot, to the bridge; true when more than a slot waited.
bool Transmit() {
  const auto& slot = SerialMailbox::kTx;
  const size_t count = std::min(SerialTx.size(), static_cast<size_t>(slot.capacity));
  const std::vector<uint8_t> bytes(SerialTx.begin(), SerialTx.begin() + static_cast<std::ptrdiff_t>(count));
  SerialMailbox::Fill(SerialMap, slot, bytes.data(), static_cast<uint8_t>(count));
  const bool overfull = SerialTx.size() > count;
  SerialTx.erase(SerialTx.begin(), SerialTx.begin() + static_cast<std::ptrdiff_t>(count));
  return overfull;
}

}  // namespace

uint8_t SerialStatusRead() { return SerialRx.empty() ? kStatusIdle : kStatusReceived; }

uint8_t SerialDataRead() {
  if (SerialRx.empty()) return 0;
  const uint8_t value = SerialRx.front();
  SerialRx.pop_front();
  ++RxReadCount;
  return value;
}

void SerialDataWrite(uint8_t value) { SerialTx.push_back(value); }

void SerialOpen(const std::string& blockName) { SerialMap.CreateMap(blockName, SerialMailbox::kBlockSize); }

void SerialClose() { SerialMap.CloseMap(); }

bool SerialExchange() {
  const SerialMailbox::SlotCounts counts = SerialMailbox::Counts(SerialMap);
  bool show_underrun = false;
  if (!SerialTx.empty() && counts.tx == 0) {
    const bool overfull = Transmit();
    show_underrun = overfull && !TxUnderrun;
    TxUnderrun = overfull;
  }
  bool received = false;
  if (counts.rx != 0 && SerialRx.size() + counts.rx <= kRxLimit) {
    const std::vector<uint8_t> bytes = SerialMailbox::Take(SerialMap, SerialMailbox::kRx, counts.rx);
    SerialRx.insert(SerialRx.end(), bytes.begin(), bytes.end());
    received = true;
  }
  // Last, when the block is consistent again: a message box lets timers run, this one included.
  if (show_underrun) hooks::ShowMessage(kTxUnderrun);
  return received;
}

}  // namespace SerialPort
