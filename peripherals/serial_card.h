// The serial card: port 0x20 data, 0x21 status, and its exchange with the serial bridge.
//
// Bytes the TVC writes queue in SerialTx and bytes from the bridge in SerialRx; every 20 ms the
// serial window's timer runs SerialExchange, which moves at most one mailbox slot each way
// through the shared block "MMRS232" (layout and rules in ipc/serial_mailbox.h). SerialRx holds at
// most kRxLimit bytes: while the incoming slot does not fit, it stays full and the bridge keeps the
// bytes it has not handed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "ipc/mmapper.h"

namespace SerialPort {

inline MMapper SerialMap;              // the attachment to the mailbox block
inline std::deque<uint8_t> SerialRx;   // received, not yet read through port 0x20; oldest first
inline std::deque<uint8_t> SerialTx;   // written to port 0x20, not yet handed to the bridge
inline bool TxUnderrun = false;        // "Buffer underrun TX!" was shown and more than a slot still waits
inline uint64_t RxReadCount = 0;       // bytes read through port 0x20 so far, each gone from SerialRx's front

constexpr size_t kRxLimit = size_t{8} << 20;

constexpr const char* kTxUnderrun = "Buffer underrun TX!";

// Port 0x21: bits 0, 2 and 7 always set (the transmitter is always ready), bit 1 while bytes wait.
uint8_t SerialStatusRead();
// Port 0x20 in: the oldest received byte, 0 when none waits.
uint8_t SerialDataRead();
// Port 0x20 out: queued for the bridge; never refused.
void SerialDataWrite(uint8_t value);

// Attaches to the mailbox block (creating it when the bridge has not) and detaches again.
void SerialOpen(const std::string& blockName);
void SerialClose();

// One exchange step: a free outgoing slot takes up to 255 queued bytes, then a full incoming slot
// is emptied into SerialRx when they all fit. True when bytes were received, so the window shows them.
// When more than a slot waits, the rest stays queued for the next free slot and the underrun
// message is shown once until the queue fits a slot again. Block errors are raised (MMapperError).
bool SerialExchange();

}  // namespace SerialPort
