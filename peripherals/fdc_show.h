// The hardware monitor's "FDD" frame: the FD1793 registers, the drive lamps and head positions.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace FDC {

// Lamp colours, window-system values 0x00BBGGRR.
constexpr uint32_t kLampOn = 0x0000FF00;
constexpr uint32_t kLampOff = 0x00000000;

struct DriveLamps {
  uint32_t selected = kLampOff;   // lamp "A" or "B"
  uint32_t motor = kLampOff;      // "M"
  uint32_t head = kLampOff;       // "H"
  uint32_t density = kLampOff;    // "DD"
  uint32_t side = kLampOff;       // "SS"
  std::string track;              // "Track" beside the drive
  std::string sector;             // "Sector" beside the drive
};

// Every value in decimal, as the frame shows it.
struct FddFrame {
  std::string status;       // "Status"
  std::string hwStatus;     // "HWStat"
  std::string command;      // "Command"
  std::string parameter;    // "Parameterf"
  std::string track;        // "Track" of the FD1793 column
  std::string sector;       // "Sector" of the FD1793 column
  std::string data;         // "Data"
  std::array<DriveLamps, 2> drives;   // A and B
};

// What the monitor's redraw puts into its "FDD" frame.
FddFrame FDCShow();

}  // namespace FDC
