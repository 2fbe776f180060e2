// The YM3812 window's writes to the chip and its patch loader.
#include "sound/ym3812/opl_panel.h"

#include <charconv>

#include "machine/hooks.h"
#include "machine/ports.h"
#include "machine/text_util.h"
#include "sound/ym3812/ym3812.h"

namespace YM3812 {

namespace {

constexpr uint8_t kAddressPort = 0x34;
constexpr uint8_t kDataPort = 0x35;
// Grid labels 0..245 show a register; higher labels get "255".
constexpr int kShownRegisters = 246;

// Keeps the low eight bits, so 256 becomes 0 and 0x1FF becomes 0xFF.
uint8_t Byte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }

// The address goes out before the value. Both go through PortOut, so the port dispatch sees the
// pair.
void Send(uint8_t reg, uint8_t value) {
  z80::PortOut(kAddressPort, reg);
  z80::PortOut(kDataPort, value);
}

// Bits 7, 6 and 4 of an operator's 0x20 register from its "tremolo", "vibrato" and "KSR" boxes.
uint8_t Flags20(bool tremolo, bool vibrato, bool ksr, int32_t multiplier) {
  // For tremolo, KSR and multiplier 1 the result is 128 + 16 + 1 = 145.
  return Byte(128 * tremolo + 64 * vibrato + 16 * ksr + multiplier);
}

}  // namespace

std::array<RegisterWrite, 13> PatchWrites(const Patch& p) {
  const auto& s = p.HScroll1;
  const auto& b = p.Check2;
  // Registers 0x01 and 0xBD are written first on every call, ahead of the operator registers. Each
  // level byte puts the KSL bar in bits 6..7 and 63 minus the TLVL bar below them: KSL 2 with TLVL
  // 58 gives 128 + 5 = 133.
  return {{
      {0x01, 0x20},
      {0xBD, 0xC0},
      {0x20, Flags20(b[2], b[1], b[3], s[0])},
      {0x23, Flags20(b[6], b[5], b[7], s[17])},
      {0x40, Byte(64 * s[2] + 63 - s[1])},
      {0x43, Byte(64 * s[15] + 63 - s[16])},
      {0xC0, Byte(2 * s[3])},
      {0x60, Byte(16 * s[4] + s[5])},
      {0x80, Byte(16 * s[6] + s[7])},
      {0x63, Byte(16 * s[13] + s[12])},
      {0x83, Byte(16 * s[11] + s[10])},
      {0xE0, Byte(s[8])},
      {0xE3, Byte(s[9])},
  }};
}

void SendWrites(const RegisterWrite* writes, size_t count) {
  // Sends in array order, each entry as an address-then-data pair.
  for (size_t i = 0; i < count; ++i) Send(writes[i].reg, writes[i].value);
}

void WritePatch(const Patch& patch) {
  const auto writes = PatchWrites(patch);
  SendWrites(writes.data(), writes.size());
}

std::optional<Patch> LoadPatch(const std::array<std::string, 8>& texts, const Patch& current) {
  std::array<int32_t, 8> v{};
  for (size_t i = 0; i < texts.size(); ++i) {
    v[i] = TextUtil::HexVal(texts[i]);
    // A negative value or one above 0xFF stops the load before any field changes. The message
    // names the box's index and text.
    if (v[i] < 0 || v[i] > 0xFF) {
      hooks::ShowMessage("Patch byte " + std::to_string(i) + " (\"" + texts[i] + "\") is more than FF; the patch is not loaded.");
      return std::nullopt;
    }
  }
  Patch p = current;
  auto& s = p.HScroll1;
  auto& b = p.Check2;
  auto bit = [](int32_t value, int n) { return ((value >> n) & 1) != 0; };
  // Turns register 0x20 back into controls: the multiplier comes from the low nibble, tremolo from
  // bit 7, vibrato from bit 6 and KSR from bit 4. The drums box is ticked when bit 5 is clear.
  s[0] = v[0] & 15;
  b[2] = bit(v[0], 7);
  b[1] = bit(v[0], 6);
  b[0] = !bit(v[0], 5);
  b[3] = bit(v[0], 4);
  s[17] = v[1] & 15;
  b[6] = bit(v[1], 7);
  b[5] = bit(v[1], 6);
  b[4] = !bit(v[1], 5);
  b[7] = bit(v[1], 4);
  s[2] = (v[2] >> 6) & 3;
  // Inverse of the level write: 0x85 gives KSL 2 and TLVL 63 - 5 = 58.
  s[1] = 63 - (v[2] & 63);
  s[15] = (v[3] >> 6) & 3;
  // Byte 3 feeds the feedback bar from bits 0..2, and HScroll1[8] and [9] from bits 3 and 4.
  s[3] = v[3] & 7;
  s[8] = (v[3] >> 3) & 1;
  s[9] = (v[3] >> 4) & 1;
  // Each rate nibble is stored as 15 minus itself, so 0xF2 gives HScroll1[4] = 0 and HScroll1[5] =
  // 13.
  s[4] = 15 - v[4] / 16;
  s[5] = 15 - (v[4] & 15);
  s[13] = 15 - v[5] / 16;
  s[12] = 15 - (v[5] & 15);
  s[6] = 15 - v[6] / 16;
  s[7] = 15 - (v[6] & 15);
  s[11] = 15 - v[7] / 16;
  s[10] = 15 - (v[7] & 15);
  return p;
}

int NoteFnumber(int virtual_key) {
  struct Note {
    int key;
    int fnumber;
  };
  // The scale's F-numbers are 343, 385, 432, 458, 514, 577, 647 and 686, a third of each.
  static constexpr Note kNotes[] = {{'A', 343 / 3}, {'S', 385 / 3}, {'D', 432 / 3}, {'F', 458 / 3},
                                    {'G', 514 / 3}, {'H', 577 / 3}, {'J', 647 / 3}, {'K', 686 / 3}};
  // Any key not listed gives 0. The listed thirds, 114 up to 228, each fit in one byte, so Byte
  // keeps them whole.
  for (const Note& note : kNotes)
    if (note.key == virtual_key) return note.fnumber;
  return 0;
}

void NoteKeyDown(int virtual_key) {
  // Only the F-number byte goes to 0xA0; the 0xB0 write then keys the note.
  Send(0xA0, Byte(NoteFnumber(virtual_key)));
  Send(0xB0, 0x30);   // key on, block 4
}

void NoteKeyUp() { Send(0xB0, 0x10); }   // key off, block 4

void ResetRegisters() {
  // The loop stops at reg < 255, so the last register written is 254.
  for (int reg = 0; reg < 255; ++reg) Send(Byte(reg), 0);
}

std::string GridCaption(int index) {
  if (index < 0 || index >= kShownRegisters) return "255";
  // Reads OPLreg only at indices 0..245.
  return std::to_string(OPLreg[static_cast<size_t>(index)]);
}

std::optional<uint16_t> DirectPort(std::string_view text) {
  int64_t port = -1;
  // Accepts decimal only, and the whole text must parse, so "", " 896" and "896x" are refused. A
  // leading "-" parses but then fails port < 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // port + 1 must also fit, so 65534 passes and 65535 is refused.
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port + 1 > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(port);
}

void DirectPortCheck::Changed(bool checked, std::string_view text) {
  const bool refused = checked && !DirectPort(text);
  // The message appears only on the step into refusal. Unchecking or an accepted number clears
  // refused_, so a later refusal is reported again.
  if (refused && !refused_)
    hooks::ShowMessage("Direct I/O port: \"" + std::string(text) +
                       "\" is refused: the port and the one after it must lie in 0 to 65535. Nothing is written.");
  refused_ = refused;
}

}  // namespace YM3812
