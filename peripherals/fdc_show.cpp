// The "FDD" frame of the hardware monitor, from the controller's cells.
#include "peripherals/fdc_show.h"

#include "peripherals/fdc_state.h"

namespace FDC {

namespace {

uint32_t Lamp(bool on) { return on ? kLampOn : kLampOff; }

}  // namespace

// Copies the controller's registers into the frame as decimal text, so a status of 0x80 shows as
// "128".
FddFrame FDCShow() {
  FddFrame frame;
  frame.status = std::to_string(FDCStatus);
  frame.hwStatus = std::to_string(FDCHWStatus);
  frame.command = std::to_string(FDCCommandReg);
  frame.parameter = std::to_string(FDCParamReg);
  frame.track = std::to_string(FDCTrackReg);
  frame.sector = std::to_string(FDCSectorReg);
  frame.data = std::to_string(FDCDataReg);
  // Only slots 0 and 1 are shown; when the latch selects drive C, D or none, neither "selected"
  // lamp lights.
  for (int slot = 0; slot < 2; ++slot) {
    DriveLamps& drive = frame.drives[slot];
    drive.selected = Lamp(FDCDrive == slot);
    drive.motor = Lamp(DriveMotor[slot] != 0);
    // DriveHead can hold 8 after Restore or Seek, so the test is any nonzero value, not 1.
    drive.head = Lamp(DriveHead[slot] != 0);
    drive.density = Lamp(DriveDensity[slot] != 0);
    drive.side = Lamp(DriveSide[slot] != 0);
    drive.track = std::to_string(DriveTrack[slot]);
    drive.sector = std::to_string(DriveSector[slot]);
  }
  return frame;
}

}  // namespace FDC
