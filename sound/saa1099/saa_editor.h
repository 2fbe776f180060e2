// The SAA1099 window's manual editor, piano keys and "Record" button, without the widgets.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace saa {

// The editor's controls, named as in the window; the defaults are the window's own.
struct ManualSettings {
  std::array<int, 6> HScroll1{};       // "L": left amplitude of channel c, 0 to 15
  std::array<int, 6> HScroll2{};       // "R": right amplitude, 0 to 15
  std::array<int, 6> HScroll3{};       // "Octave", 0 to 7
  std::array<int, 6> HScroll4{};       // "Freq": tone number, 0 to 255
  std::array<bool, 6> Check1{};        // "Enable Freq"
  std::array<bool, 6> Check3{};        // "Enable Noise"
  std::array<int, 2> HScroll5{};       // noise clock selects, 0 to 3
  std::array<int, 2> HScroll6{0, 7};   // envelope modes, 0 to 7
  std::array<bool, 2> Check7{};        // "Enable envelope"
  std::array<bool, 2> Check6{};        // "External clock"
  std::array<bool, 2> Check5{};        // "3 Bit"
  std::array<bool, 2> Check4{};        // "Inverse R"
  bool Check8 = true;                  // "All out enable"
  bool Check9 = false;                 // "Reset"
};

// The registers the editor's timer writes, as (register, value) in the order of writing.
std::vector<std::pair<uint8_t, uint8_t>> ManualRegisters(const ManualSettings& settings);

// The editor's timer tick: every register through SAAWrite, an address write to port 255, then the data
// write to port 254.
void ManualWrite(const ManualSettings& settings);

// The piano key bil(index), 0 to 12 ("C" to "C"): the octave and tone number it sets for channel 0.
struct PianoNote {
  int octave;
  int tone;
};
constexpr int kPianoKeys = 13;
PianoNote PianoKey(int index);

// "Record": light red turns white; white starts the mixed-sound recording and turns red; red stops it and
// turns white. A recording that cannot start says so and stays white; one that a failed write stopped turns
// the cell white. While the hardware monitor records into "record.wav", white says so and stays white.
void RecordClick();

}  // namespace saa
