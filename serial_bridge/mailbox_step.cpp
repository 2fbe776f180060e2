// The bridge's side of the serial mailbox, through the mailbox helpers.
#include "serial_bridge/mailbox_step.h"

#include <cstdint>
#include <vector>

#include "ipc/serial_mailbox.h"

namespace bridge {

StepResult MailboxStep(MMapper& map, ComPort& port) {
  // One read of both counts decides both halves of the step.
  const SerialMailbox::SlotCounts counts = SerialMailbox::Counts(map);
  StepResult result;
  if (counts.tx != 0) {
    // The outgoing bytes are taken from the slot before they are written, so a port timeout loses
    // them rather than leaving them in the slot.
    const std::vector<uint8_t> bytes = SerialMailbox::Take(map, SerialMailbox::kTx, counts.tx);
    result.sent = true;
    result.sent_bytes.assign(bytes.begin(), bytes.end());
    port.ComWrite(result.sent_bytes);
  }
  // A slot still holding bytes is left alone, so the emulator's unread input is never overwritten.
  // Port bytes then wait in the device until a later step.
  if (counts.rx == 0) {
    result.port_read = true;
    result.received = port.ComRead();
    if (!result.received.empty()) {
      // The count fits in uint8_t because ComRead returns at most 32 bytes.
      SerialMailbox::Fill(map, SerialMailbox::kRx, reinterpret_cast<const uint8_t*>(result.received.data()),
                          static_cast<uint8_t>(result.received.size()));
    }
  }
  return result;
}

}  // namespace bridge
