// Port dispatch: latches, keyboard, status, CRTC, and the hand-over to each device.
#include "machine/ports.h"

#include <array>
#include <optional>
#include <string>

#include "display/timeline.h"
#include "machine/controls.h"
#include "machine/paging.h"
#include "machine/roms.h"
#include "machine/state.h"
#include "peripherals/fdc.h"
#include "peripherals/printer.h"
#include "peripherals/serial_card.h"
#include "peripherals/tape.h"
#include "platform/port_io.h"
#include "sound/ay8910/ay8910.h"
#include "sound/saa1099/saa1099.h"
#include "sound/sid/sid.h"
#include "sound/sn76489/sn76489.h"
#include "sound/sound_cells.h"
#include "sound/ym2413/ym2413.h"
#include "sound/ym3812/opl_panel.h"
#include "sound/ym3812/ym3812.h"

namespace z80 {

namespace {

// Records an unanswered access as the direction letter followed by the decimal port number, so 'R'
// with port 0x42 gives "R66". A list already holding more than cap entries is emptied before the
// new one is added, so it never exceeds cap + 1 entries.
void Trace(char direction, uint8_t port, size_t cap) {
  auto& list = Controls::TScreen::List1;
  if (list.size() > cap) list.clear();
  list.push_back(direction + std::to_string(port));
}

// Rebuilds the status byte on each read from the stored cell: bit 6 is cleared in black-and-white
// mode and set otherwise, bit 7 is always set, and bit 5 follows the tape input. The result is
// stored back, so later bit sets and clears by port writes start from it.
uint8_t StatusRead() {
  uint8_t status = Ports[0x59];
  status = Controls::TScreen::xScreenBW ? (status & ~0x40) : (status | 0x40);
  status |= 0x80;
  status = Tape::TapeIn() != 0 ? (status | 0x20) : (status & ~0x20);
  Ports[0x59] = status;
  return status;
}

// With both cards present, 0xFE & 0xF3 gives 0xF2; with neither, 0xFF.
uint8_t CardIdentification() {
  uint8_t id = Controls::TScreen::xio0 ? 0xFE : 0xFF;
  if (Controls::TScreen::xio1) id &= 0xF3;
  return id;
}

// The count is port 5's low nibble and port 4 taken as 12 bits, in units of 16 T-states. Port 5 =
// 0x0F and port 4 = 0xFF give (4096 - 3840 - 255) * 16 = 16; both zero give 65536. The run loop's
// SoundTimer reloads with the same formula on expiry.
void ReloadSoundTimer() {
  HW::SoundCounter = (4096 - (Ports[5] & 15) * 256 - Ports[4]) * 16;
}

// The row comes from port 3's low four bits and is inverted with 255 - value, so its set bits read
// as 0. A row beyond the matrix reads 0xFF.
uint8_t KeyboardRow() {
  const int row = Ports[3] & 15;
  return row < static_cast<int>(HW::KeyMatrix.size()) ? static_cast<uint8_t>(255 - HW::KeyMatrix[row]) : 0xFF;
}

// Only registers 12 to 17 can be read back; lower indices, and indices from the index cell up to
// 31, read 0xFF.
uint8_t CrtcRead() {
  const int i = HW::CRTCReg[kCrtcIndexCell];
  return (i < 12 || i >= kCrtcIndexCell) ? 0xFF : static_cast<uint8_t>(HW::CRTCReg[i]);
}

// Indices 18 to 31 are ignored, so the index cell itself is never overwritten here; register 4,
// for example, keeps value & 0x7F.
void CrtcWrite(uint8_t value) {
  const int i = HW::CRTCReg[kCrtcIndexCell];
  if (i < kCrtcIndexCell) HW::CRTCReg[i] = value & kCrtcMask[i];
}

// A write with bit 7 clear sends the byte latched in port 1 to the printer and clears status bit
// 7. Every write also puts 16 plus bits 2 to 5 into the DAC slot of the current frame time, giving
// a range of 16 to 31.
void PrinterAndBeeper(uint8_t value) {
  if ((value & 0x80) == 0) {
    HW::PrintChar = Ports[1];
    Ports[0x59] &= ~0x80;
    Printer::Senddata(HW::PrintChar);
  }
  SoundFX::DacBuf[SoundFX::DacSlot(FrameT)] = static_cast<uint8_t>(16 + ((value >> 2) & 15));
}

// YM3812 writes also go to a real PC sound card while "Direct I/O port:" is checked.
// A refused number writes nothing.
void OplPassThrough(uint8_t port, uint8_t value) {
  if (!Controls::FYM3812::Check3) return;
  const std::optional<uint16_t> base = YM3812::DirectPort(Controls::FYM3812::Text2);
  if (!base) return;
  // An even port goes to the base address and an odd one to base + 1.
  platform::Out32(static_cast<uint16_t>(*base + (port & 1)), value);
}

}  // namespace

// Each system port answers at two mirrors, 0x58 to 0x5B and 0x5C to 0x5F. Even CRTC ports read
// 0xFF, and any port not listed reads 0xFF and is traced.
uint8_t PortIn(uint8_t port) {
  switch (port) {
    case 0x10: return FDC::FDCStatusRead();
    case 0x11: return FDC::FDCTrackRead();
    case 0x12: return FDC::FDCSectorRead();
    case 0x13: return FDC::FDCDataRead();
    case 0x14: return FDC::FDCHWStatusRead();
    case 0x20: return SerialPort::SerialDataRead();
    case 0x21: return SerialPort::SerialStatusRead();
    case 0x58: case 0x5C: return KeyboardRow();
    case 0x59: case 0x5D: return StatusRead();
    case 0x5A: case 0x5E: return CardIdentification();
    // Reading 0x5B or 0x5F restarts the sound timer from ports 4 and 5.
    case 0x5B: case 0x5F: ReloadSoundTimer(); return 0xFF;
    case 0x70: case 0x72: case 0x74: case 0x76: return 0xFF;
    case 0x71: case 0x73: case 0x75: case 0x77: return CrtcRead();
    default:
      Trace('R', port, kReadTraceCap);
      return 0xFF;
  }
}

// Cases that break go on to store the value in Ports after their action. Cases that return either
// store it themselves or leave the cell unchanged.
void PortOut(uint8_t port, uint8_t value) {
  switch (port) {
    case 0x00: Timeline::BorderSet(value); break;
    // The new value must be in Ports before PagingPortWritten runs, because it compares it with
    // old_value to rebuild only the pages that moved.
    case 0x02: case 0x03: case 0x0F: case 0x18: case 0xA0: {
      const uint8_t old_value = Ports[port];
      Ports[port] = value;
      PagingPortWritten(port, old_value);
      return;
    }
    // These are latched only: port 1 holds the printer byte that port 6 sends, and ports 4 and 5
    // hold the sound timer count.
    case 0x01: case 0x04: case 0x05: case 0x21:
      break;
    case 0x06: PrinterAndBeeper(value); break;
    // Setting status bit 4 clears that interrupt source, so the run loop's test of the low five
    // bits no longer raises IntReq. The pending request is dropped and the value is not stored.
    case 0x07:
      Ports[0x59] |= 0x10;
      IntReq = 0;
      return;
    case 0x0C: case 0x0D: case 0x0E: case 0x10: FDC::FDCCommand(value); return;
    case 0x11: FDC::FDCTrackWrite(value); return;
    case 0x12: FDC::FDCSectorWrite(value); return;
    case 0x13: FDC::FDCDataWrite(value); return;
    case 0x14: FDC::FDCParamWrite(value); return;
    case 0x20: SerialPort::SerialDataWrite(value); return;
    case 0x30: case 0xFD: Sn76489::SNOut(port, value); return;
    case 0x32: case 0x33: case 0xFE: case 0xFF: saa::SAAOut(port, value); return;
    case 0x34: case 0x35:
      YM3812::OPLOut(port, value);
      OplPassThrough(port, value);
      return;
    case 0x36: case 0x37: Roms::SelectSoundCardPage(value & 3); return;
    case 0x38: case 0x39: MSID::SIDOut(port, value); return;
    case 0x3A: case 0x3B: m8910::AYOut(port, value); return;
    case 0x3C: case 0x3D: YM2413::OPLLOut(port, value); return;
    case 0x50: case 0x51: case 0x52: case 0x53: case 0x54: case 0x55: case 0x56: case 0x57:
      Tape::TapeOut();
      return;
    case 0x58: case 0x59: case 0x5A: case 0x5B: case 0x5C: case 0x5D: case 0x5E: case 0x5F:
      // The written value is ignored: port 0x5E, for example, sets status bit 2.
      Ports[0x59] |= static_cast<uint8_t>(1 << (port & 3));
      return;
    case 0x70: case 0x72: case 0x74: case 0x76:
      // The index is kept both in the port cell and in CRTCReg's index cell, which the data ports
      // read.
      Ports[port] = value & kCrtcIndexMask;
      HW::CRTCReg[kCrtcIndexCell] = value & kCrtcIndexMask;
      return;
    case 0x71: case 0x73: case 0x75: case 0x77: CrtcWrite(value); return;
    default:
      if (port >= 0x60 && port <= 0x6F) {
        Timeline::PALSet();
        break;
      }
      if (port >= 0xE0 && port <= 0xF8) {
        // The SID card receives offsets 0 to 24.
        MSID::SIDCardOut(port - 0xE0, value);
        return;
      }
      // Any other port is latched and traced as an unanswered write.
      Ports[port] = value;
      Trace('W', port, kWriteTraceCap);
      return;
  }
  Ports[port] = value;
}

}  // namespace z80
