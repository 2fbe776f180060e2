// The Z80 monitor's editors, buttons, views and speed figure.
#include "tools/z80_monitor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "display/media_report.h"
#include "machine/disassembler.h"
#include "machine/paging.h"
#include "machine/rounding.h"
#include "machine/state.h"
#include "machine/text_util.h"
#include "platform/program_folder.h"

namespace Z80Monitor {

namespace {

using namespace z80;

// The cells behind each box array, by index; null where a box stores nothing.
int32_t* const kText1Cells[14] = {&A, &B, &C, &D, &E, &H, &L, &A_, &B_, &C_, &D_, &E_, &H_, &L_};
// Flag cells in the order S Z Y H X P N C, then the primed set; Commit and Read both index this
// array, so the box order must match it.
int32_t* const kText2Cells[16] = {&SF,  &ZF,  &YF,  &HF,  &XF,  &PF,  &NF,  &CF,
                                  &SF_, &ZF_, &YF_, &HF_, &XF_, &PF_, &NF_, &CF_};
// False only at indexes 2, 4, 10 and 12, the Y and X flags of both sets: Commit skips them, but
// Read still shows their values.
constexpr bool kFlagEditable[16] = {true, true, false, true, false, true, true, true,
                                    true, true, false, true, false, true, true, true};
// Indexes 0 to 3 are 16-bit and 4 and 5 are 8-bit; Commit clamps and Read formats by that split,
// so reordering breaks both.
int32_t* const kText3Cells[6] = {&IX, &SP, &IY, &PC, &I, &R};
int32_t* const kText4Cells[3] = {&IFF1, &IFF2, &IM};

// Code page 852 glyphs for the bytes 127 to 159 of the TVC character set.
constexpr uint8_t kGlyphs[33] = {219, 181, 144, 146, 224, 153, 138, 233, 154, 235, 218,
                                 192, 179, 195, 194, 197, 198, 160, 130, 140, 162, 148,
                                 139, 163, 129, 251, 191, 217, 196, 180, 193, 172, 230};

// A decimal number as the whole text (blanks around it allowed), rounded halves to even, when it
// lies in lowest..highest.
std::optional<int64_t> WholeNumber(std::string_view text, int64_t lowest, int64_t highest) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The sign is taken here so that "+5" is accepted; from_chars takes a leading '-' but not '+'.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A second sign after the first, as in "+-5" or "--5", is rejected.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The whole trimmed text must parse: "12x" fails, while "1e3" is read as 1000.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) value = -value;
  const double rounded = std::nearbyint(value);
  // The range test uses the rounded value: with highest 65535, "65535.4" passes but "65535.5"
  // rounds to 65536 and fails. A NaN fails because every comparison with it is false.
  if (!(rounded >= static_cast<double>(lowest) && rounded <= static_cast<double>(highest))) return std::nullopt;
  return numeric::RoundHalfEven(value);
}

// The five-digit address, ": ", and sixteen values each followed by a blank.
std::string RowStart(int32_t first, const uint8_t (&values)[16]) {
  std::string row = Hex4(first);
  // Pads to five digits, because a row that starts past 0xFFFF, such as 0x1006F, needs a fifth
  // digit.
  if (row.size() < 5) row.insert(0, 5 - row.size(), '0');
  row += ": ";
  for (uint8_t value : values) row += Hex2(value) + " ";
  return row;
}

int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  // Rounds toward minus infinity when the divisor is positive, as it is at every call: -7 / 2
  // gives -3 with remainder -1, so the result is -4.
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

void Commit(Box box, int index, std::string_view text) {
  const int32_t value = TextUtil::HexVal(text);
  switch (box) {
    case Box::Text1:
      // Out-of-range text is clamped, not masked: "1FF" stores 255 in A.
      if (index >= 0 && index < 14) *kText1Cells[index] = std::clamp(value, 0, 255);
      break;
    case Box::Text2:
      if (index >= 0 && index < 16 && kFlagEditable[index]) *kText2Cells[index] = std::clamp(value, 0, 1);
      break;
    case Box::Text3:
      if (index >= 0 && index < 4) *kText3Cells[index] = std::clamp(value, 0, 65535);
      if (index == 4 || index == 5) *kText3Cells[index] = std::clamp(value, 0, 255);
      break;
    case Box::Text4:
      // Text4 masks instead of clamping: "3" sets IFF1 to 1 and "7" sets IM to 3.
      if (index == 0 || index == 1) *kText4Cells[index] = value & 1;
      if (index == 2) IM = value & 3;
      break;
  }
}

std::string BreakAddressText(std::string_view typed) { return std::to_string(TextUtil::HexVal(typed)); }

bool Poke(std::string_view address, std::string_view value) {
  const auto where = WholeNumber(address, 0, 65535);
  // Any int32 value is allowed because only its low byte is written: -1 writes 0xFF and 300 writes
  // 44.
  const auto what = WholeNumber(value, INT32_MIN, INT32_MAX);
  if (!where || !what) return false;
  MemWrite(static_cast<uint16_t>(*where), static_cast<uint8_t>(*what & 0xFF));
  return true;
}

void RequestNMI() { NmiReq = 1; }

void RequestINT() {
  // The request is dropped without notice while IFF1 is not 1.
  if (IFF1 == 1) IntReq = 1;
}

void RequestReset() { ResetReq = 1; }

void SetIFF1(bool enabled) { IFF1 = enabled ? 1 : 0; }

void SetDebug(bool checked) { core::DebugMode = checked ? 1 : 0; }

int32_t ViewStart(int32_t scroll_value) {
  // Multiplies in 64 bits so large scroll values cannot overflow; 4096 * 16 = 65536 is clamped to
  // 65535.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{scroll_value} * 16, 0, 65535));
}

uint8_t GlyphCode(uint8_t byte) {
  if (byte < 32 || byte >= 160) return '.';
  if (byte < 127) return byte;
  // Bytes 127 to 159 index kGlyphs from 0 to 32, which is its last entry.
  return kGlyphs[byte - 127];
}

std::vector<std::string> MemoryRows(int32_t start) {
  std::vector<std::string> rows;
  for (int row = 0; row < kViewRows; ++row) {
    const int32_t first = start + row * 16;
    uint8_t bytes[16];
    // Addresses past 65535 all read byte 65535, while the row label still shows the unclamped
    // address.
    for (int i = 0; i < 16; ++i) bytes[i] = MemRead(static_cast<uint16_t>(std::min(first + i, 65535)));
    std::string text = RowStart(first, bytes);
    for (uint8_t byte : bytes) text += static_cast<char>(GlyphCode(byte));
    rows.push_back(std::move(text));
  }
  return rows;
}

std::vector<std::string> PortRows(int32_t start) {
  std::vector<std::string> rows;
  for (int row = 0; row < kViewRows; ++row) {
    const int32_t first = start + row * 16;
    uint8_t latches[16];
    // Ports past 255 all read latch 255.
    for (int i = 0; i < 16; ++i) latches[i] = Ports[static_cast<size_t>(std::clamp(first + i, 0, 255))];
    rows.push_back(RowStart(first, latches));
  }
  return rows;
}

std::string PrintLastOPS() {
  std::string text;
  for (int32_t address : core::LastPCs.InOrder()) text += Disassemble(address, 1, kWithAddress) + "\r\n";
  return text;
}

View Read(int32_t memory_start, int32_t port_start) {
  View view;
  int32_t address = PC;
  view.disassembly = Disassemble(address, 10, kWithAddress);
  view.inst_count = std::to_string(core::InstCount);
  view.history = PrintLastOPS();
  for (size_t i = 0; i < 4; ++i) view.text3[i] = Hex4(*kText3Cells[i]);
  for (size_t i = 0; i < 14; ++i) view.text1[i] = Hex2(*kText1Cells[i]);
  view.text3[4] = Hex2(I);
  view.text3[5] = Hex2(R);
  for (size_t i = 0; i < 3; ++i) view.text4[i] = std::to_string(*kText4Cells[i]);
  // Adds the current Tstates to TotalT; for example, 6250 gives a clock_ms of 2.
  const int64_t clock = HW::TotalT + Tstates;
  view.clock = std::to_string(clock);
  view.clock_ms = std::to_string(FloorDiv(clock, 3125));
  for (size_t i = 0; i < 16; ++i) view.text2[i] = std::to_string(*kText2Cells[i]);
  // A = 5 gives "1", "0" and "1" at indexes 0, 1 and 2.
  for (size_t i = 0; i < 8; ++i) view.text_a[i].assign(1, (A >> i) & 1 ? '1' : '0');
  view.memory_rows = MemoryRows(memory_start);
  view.port_rows = PortRows(port_start);
  view.pc = PC;
  view.r = R;
  view.halt_lamp = Halted == 1;
  view.int_lamp = IntReq == 1;
  return view;
}

int BarFill(int full, int32_t value, int32_t max) {
  // Divides before multiplying and rounds halves to even: full 100, value 1, max 8 gives 12.5,
  // which becomes 12.
  return static_cast<int>(numeric::RoundHalfEven(static_cast<double>(full) / max * value));
}

std::string SpeedMeter::Tick(const std::string& caption) {
  const int64_t elapsed = HW::TotalT - previous_total_;
  // An elapsed count of 350000 T-states floors to 350, which gives 3.5 MHz.
  const double megahertz = static_cast<double>(FloorDiv(elapsed, 1000)) / 100;
  int64_t figure = 0;
  // If the caption does not start with digits, the figure stays 0.
  std::from_chars(caption.data(), caption.data() + caption.size(), figure);
  // Integer halving after the rounding: a figure of 3 plus 3.5 is 6.5, which rounds to 6, so the
  // next figure is 3.
  const int64_t next = numeric::RoundHalfEven(static_cast<double>(figure) + megahertz) / 2;
  // The first tick measures from 0, so it counts every T-state run so far.
  previous_total_ = HW::TotalT;
  return std::to_string(next);
}

bool LoadBin(const std::string& name) {
  const auto bytes = Media::ReadReported(platform::ProgramFolder() / name, 65536, file_io::Excess::Truncate);
  if (!bytes) return false;
  // Only the bytes read are copied, so Mem beyond the end of the file keeps its earlier contents.
  std::memcpy(Mem.data(), bytes->data(), bytes->size());
  return true;
}

}  // namespace Z80Monitor
