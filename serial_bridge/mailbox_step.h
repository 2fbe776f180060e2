// One 20 ms step of the bridge: the emulator's outgoing slot to the port, the port to the free incoming slot.
#pragma once

#include <string>

#include "ipc/mmapper.h"
#include "serial_bridge/com_port.h"

namespace bridge {

struct StepResult {
  bool sent = false;        // the outgoing slot held bytes: "TX buff" green
  bool port_read = false;   // the incoming slot was free and the port was read: "RX buff" green
  std::string sent_bytes;   // what went to the port, for "Buffer out:"
  std::string received;     // what the port gave and the slot now holds, for "Buffer in: "
};

// Writes only what the bridge owns at that moment: TxCount = 0 after taking a full outgoing slot,
// RxData and then RxCount while the incoming slot is free. Block errors are raised (MMapperError).
StepResult MailboxStep(MMapper& map, ComPort& port);

}  // namespace bridge
