// The hardware monitor's panel decoded from the machine cells: paging, CRTC, palette, sound, serial, slots, interrupts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "peripherals/fdc_show.h"
#include "sound/scope_trace.h"

namespace HwMonitor {

// Colours are 0x00BBGGRR.
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kLightYellow = 0x0080FFFF;

// A value label's background: a colour, or the system's button face.
using Background = std::optional<uint32_t>;

// A lamp group of which one lamp is lit (green), the others black.
struct Selector {
  uint8_t port;
  uint8_t mask;
  std::array<const char*, 4> captions;   // by (latch And mask) in steps of the mask's lowest bit
};
inline constexpr std::array<Selector, 3> kSelectors = {{
    {0x03, 0xC0, {"IOM0", "IOM1", "IOM2", "Port 3"}},   // expansion memory, "PORT 3"
    {0x18, 0x30, {"HBF0", "HBF1", "HBF2", "HBF3"}},     // floppy ROM page
    {0x0F, 0x30, {"VID0", "VID1", "VID2", "VID3"}},     // video page
}};

inline constexpr std::array<const char*, 4> kSlotNames = {"RS232", "?", "Floppy", "Empty"};
inline constexpr std::array<const char*, 5> kIntLatchCaptions = {"CSTL0", "CSTL1", "CSTL2", "CSTL3", "CU/SO"};
inline constexpr std::array<int32_t, 9> kBaudRates = {110, 150, 300, 600, 1200, 2400, 4800, 9600, 19200};

// Where the TVC firmware keeps its sound and serial state in RAM (U0, page 0).
constexpr uint32_t kSoundActiveCell = 0x0B14;
constexpr uint32_t kSoundIrqCell = 0x0B15;
constexpr uint32_t kBaudCell = 0x0B69;
constexpr uint32_t kSerialFormatCell = 0x0B6A;
constexpr uint32_t kSerialStatusCell = 0x0B71;
constexpr uint32_t kFloppyRomIndex = 0x38000;   // the floppy card's ROM image in Mem

// Everything one redraw shows. An empty optional leaves its label as it was.
struct Panel {
  std::array<int, 4> page{};       // the lit lamp of each page column (Tools::kPageColumns)
  std::array<int, 3> selector{};   // the lit lamp of each kSelectors group
  std::optional<std::string> label53;   // the extension ROM's first four characters, while it is paged in
  std::string label54;                  // the floppy ROM's first four characters

  uint32_t casA = kBlack;          // cassette motors, port 5 bits 6 and 7
  uint32_t casB = kBlack;

  FDC::FddFrame fdd;

  std::array<std::string, 18> crtc;   // R0 to R17, two hexadecimal digits
  Background r8Back;
  Background r10Back;
  std::string cursorCounter;          // R14 * 256 + R15
  uint32_t cursorInterrupt = kBlack;  // "Cu/ha IT"

  std::array<std::string, 4> palette;        // ports 0x60 to 0x63, decimal
  std::array<uint32_t, 4> paletteColour{};
  std::string mode;                          // the number of colours
  std::string border;                        // the colour index of the port 0 latch
  uint32_t borderColour = kBlack;

  std::string soundIt;           // the port 5 latch
  Background soundItBack;
  std::string hz;
  std::string pitch;
  std::string volume;
  std::string outEnable;         // the port 5 latch again
  Background outEnableBack;
  std::string counter;           // SoundCounter
  uint32_t active = kGreen;
  uint32_t irq = kGreen;
  std::string wavPos;            // hidden Label39

  std::optional<std::string> baud;
  std::string dataBits;
  std::string parityCheck;
  std::string oddEven;
  std::string stopBits;
  uint32_t serialOk = kGreen;    // "SER_OK"

  std::array<std::string, 4> cards;   // the card in each slot
  std::array<uint32_t, 5> intLatch{};   // kIntLatchCaptions: black while the bit is set
};

Panel Decode();

// The upper scope: the frame of WavImage at WavPos, every second sample, green.
SoundFX::ScopeTrace WaveScope();
// The lower scope: the frame's beeper and cassette events in DacBuf, light yellow.
SoundFX::ScopeTrace EventScope();

}  // namespace HwMonitor
