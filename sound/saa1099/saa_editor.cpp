// The SAA1099 window's behaviour: the editor's register writes, the piano's notes and the recording button.
#include "sound/saa1099/saa_editor.h"

#include "sound/saa1099/saa1099.h"
#include "sound/saa1099/saa_controls.h"
#include "sound/sound_recording.h"

namespace saa {

namespace {

// SAAWrite treats an odd port as the address latch and an even port as the data write, so 255
// selects the register and 254 writes it.
constexpr uint8_t kAddressPort = 255;
constexpr uint8_t kDataPort = 254;

// low goes in bits 0 to 3 and high in bits 4 to 7. For example (5, 12) gives 5 + 192 = 197.
uint8_t Nibbles(int low, int high) { return static_cast<uint8_t>((low & 15) + 16 * (high & 15)); }

// Box c sets bit c. Boxes 0 and 2 checked give 5.
uint8_t Bits(const std::array<bool, 6>& boxes) {
  int value = 0;
  for (int c = 0; c < 6; ++c) value |= boxes[c] ? 1 << c : 0;
  return static_cast<uint8_t>(value);
}

// Packs the bits that WriteEnvelope unpacks: the mode in bits 1 to 3, invert-right in bit 0,
// resolution in 4, external clock in 5 and enable in 7. Mode 7 enabled with nothing else gives 14
// + 128 = 142.
uint8_t EnvelopeControl(const ManualSettings& s, int e) {
  return static_cast<uint8_t>(2 * (s.HScroll6[e] & 7) + (s.Check7[e] ? 128 : 0) + (s.Check4[e] ? 1 : 0) +
                              (s.Check5[e] ? 16 : 0) + (s.Check6[e] ? 32 : 0));
}

// Keys "C" to "A#" in octave 3, "H" and the upper "C" in octave 4: 262 to 523 Hz from the table.
constexpr PianoNote kPiano[kPianoKeys] = {{3, 33},  {3, 60},  {3, 85},  {3, 109}, {3, 132}, {3, 153}, {3, 173},
                                          {3, 192}, {3, 210}, {3, 227}, {3, 243}, {4, 5},   {4, 33}};

}  // namespace

// Register 28 comes last, so the "All out enable" and "Reset" bits are written after every other
// register of the tick.
std::vector<std::pair<uint8_t, uint8_t>> ManualRegisters(const ManualSettings& s) {
  std::vector<std::pair<uint8_t, uint8_t>> writes;
  for (int c = 0; c < 6; ++c) writes.emplace_back(8 + c, static_cast<uint8_t>(s.HScroll4[c]));
  for (int pair = 0; pair < 3; ++pair) {
    writes.emplace_back(16 + pair, Nibbles(s.HScroll3[2 * pair], s.HScroll3[2 * pair + 1]));
  }
  for (int c = 0; c < 6; ++c) writes.emplace_back(c, Nibbles(s.HScroll1[c], s.HScroll2[c]));
  writes.emplace_back(20, Bits(s.Check1));
  writes.emplace_back(21, Bits(s.Check3));
  writes.emplace_back(22, Nibbles(s.HScroll5[0], s.HScroll5[1]));
  writes.emplace_back(24, EnvelopeControl(s, 0));
  writes.emplace_back(25, EnvelopeControl(s, 1));
  writes.emplace_back(28, static_cast<uint8_t>((s.Check8 ? 1 : 0) + (s.Check9 ? 2 : 0)));
  return writes;
}

// Goes through SAAWrite, not SAAOut, because SAAOut drops writes while "Manual" is checked, which
// is exactly when this runs.
void ManualWrite(const ManualSettings& settings) {
  for (const auto& [reg, value] : ManualRegisters(settings)) {
    SAAWrite(kAddressPort, reg);
    SAAWrite(kDataPort, value);
  }
}

// An out-of-range index is clamped to the nearest key: -3 gives key 0, 20 gives key 12.
PianoNote PianoKey(int index) { return kPiano[index < 0 ? 0 : (index >= kPianoKeys ? kPianoKeys - 1 : index)]; }

void RecordClick() {
  using namespace Controls::Fsaa;
  if (Command1BackColor == kWhite) {
    // Returns with the cell still white when RecordFileFree refuses, so nothing starts.
    if (!SoundFX::RecordFileFree(SoundFX::Recorder::Mix)) return;
    // A failed write stops the recording, and the button shows it stopped.
    if (SoundFX::MixRecording::Start([] { Command1BackColor = kWhite; })) Command1BackColor = kRed;
  } else {
    // Light red also lands here, so the first click on a fresh button turns it white and passes
    // through Stop.
    Command1BackColor = kWhite;
    SoundFX::MixRecording::Stop();
  }
}

}  // namespace saa
