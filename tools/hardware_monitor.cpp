// Decoding the hardware monitor's panel and scopes from the ports, the CRTC, the TVC RAM and the sound cells.
#include "tools/hardware_monitor.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "display/timeline.h"
#include "machine/code_pages.h"
#include "machine/paging.h"
#include "machine/ports.h"
#include "machine/rounding.h"
#include "machine/state.h"
#include "machine/text_util.h"
#include "sound/sound_cells.h"
#include "sound/wav_file.h"
#include "tools/page_calculator.h"

namespace HwMonitor {

namespace {

using z80::Mem;
using z80::Ports;

constexpr double kToneClock = 195312.5;   // the tone's frequency is this over 4096 - pitch
constexpr int kScopeLast = SoundFX::kFrameSamples - 1;
constexpr float kScopeXScale = 2.5f;
constexpr float kScopeYScale = 7.0f;
constexpr float kWaveBaseline = 38;
constexpr float kEventBaseline = 23;

uint32_t Lit(bool on) { return on ? kGreen : kBlack; }
uint32_t Alarm(bool on) { return on ? kRed : kGreen; }
Background GreenWhen(bool on) { return on ? Background(kGreen) : std::nullopt; }
std::string Number(int64_t value) { return std::to_string(value); }

bool Bit(uint8_t value, int bit) { return (value >> bit & 1) != 0; }

// Four bytes as the label's characters; a label's text ends at a 0 byte.
std::string Characters(const std::array<uint8_t, 4>& bytes) {
  // std::find stops at the first 0 byte, or takes all four bytes when there is none.
  const std::string text(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
  return CodePages::ToUtf8(text, CodePages::Page::Windows1252);
}

// The lit lamp of a group whose choices are the values of the latch bits in mask, counted up from 0.
int Choice(uint8_t latch, uint8_t mask) { return (latch & mask) >> std::countr_zero(mask); }

void DecodePaging(Panel& panel) {
  for (int page = 0; page < 4; ++page)
    panel.page[page] = Choice(Ports[2], static_cast<uint8_t>(~Tools::kPageColumns[page].kept));
  // Example: port 0x03 holding 0x80 with mask 0xC0 gives (0x80 & 0xC0) >> 6 = 2, lighting the
  // third lamp.
  for (size_t i = 0; i < kSelectors.size(); ++i) panel.selector[i] = Choice(Ports[kSelectors[i].port], kSelectors[i].mask);
  panel.label54 = Characters({Mem[kFloppyRomIndex], Mem[kFloppyRomIndex + 1], Mem[kFloppyRomIndex + 2],
                              Mem[kFloppyRomIndex + 3]});
  constexpr int kExtChoice = 3;
  // The four bytes at 0xC000 are read through the current paging only while page 3 shows choice 3;
  // otherwise label53 stays empty and its label keeps its text.
  if (panel.page[3] == kExtChoice)
    panel.label53 = Characters({z80::MemRead(0xC000), z80::MemRead(0xC001), z80::MemRead(0xC002), z80::MemRead(0xC003)});
  panel.casA = Lit(Bit(Ports[5], 6));
  panel.casB = Lit(Bit(Ports[5], 7));
}

void DecodeCrtc(Panel& panel) {
  const auto& r = HW::CRTCReg;
  for (int i = 0; i < 18; ++i) panel.crtc[i] = z80::Hex2(r[i]);
  panel.r8Back = GreenWhen((r[8] & 1) != 0);
  panel.r10Back = GreenWhen((r[10] & 0x60) == 0);
  // R14 is the high byte: R14 = 1 and R15 = 2 show 258.
  panel.cursorCounter = Number(static_cast<int64_t>(r[14]) * 256 + r[15]);
  // Green while bit 5 of R10 is clear.
  panel.cursorInterrupt = (r[10] & 0x20) != 0 ? kBlack : kGreen;
}

void DecodeVideo(Panel& panel) {
  for (int k = 0; k < 4; ++k) {
    const uint8_t b = Ports[0x60 + k];
    panel.palette[k] = Number(b);
    panel.paletteColour[k] = Timeline::PaletteColour(b);
  }
  static constexpr std::array<const char*, 4> kModes = {"2", "4", "16", "16"};
  // Bits 0 and 1 of port 6 pick the mode; both 2 and 3 show 16 colours.
  panel.mode = kModes[Ports[6] & 3];
  const int border = Timeline::BorderIndex(Ports[0]);
  panel.border = Number(border);
  panel.borderColour = Timeline::Color16[border];
}

void DecodeSound(Panel& panel) {
  const uint8_t p5 = Ports[5];
  const int32_t pitch = (p5 & 0x0F) * 256 + Ports[4];
  panel.soundIt = Number(p5);
  panel.soundItBack = GreenWhen(Bit(p5, 5));
  // The pitch is at most 15 * 256 + 255 = 4095, so the divisor is at least 1. Pitch 0 gives
  // 195312.5 / 4096 ≈ 47.68, floored to 47.
  panel.hz = Number(numeric::RoundHalfEven(std::floor(kToneClock / (4096 - pitch))));
  panel.pitch = Number(pitch);
  panel.volume = Number((Ports[6] >> 2) & 15);
  panel.outEnable = Number(p5);
  panel.outEnableBack = GreenWhen(Bit(p5, 4));
  panel.counter = Number(HW::SoundCounter);
  panel.active = Alarm(Mem[kSoundActiveCell] != 0);
  panel.irq = Alarm(Mem[kSoundIrqCell] != 0);
  panel.wavPos = Number(SoundFX::WavPos);
}

void DecodeSerial(Panel& panel) {
  const uint8_t baud = Mem[kBaudCell];
  // An index past the nine rates leaves the optional empty, so the label keeps its last text.
  if (baud < kBaudRates.size()) panel.baud = Number(kBaudRates[baud]);
  const uint8_t format = Mem[kSerialFormatCell];
  panel.dataBits = Bit(format, 2) ? "8" : "7";
  panel.parityCheck = Bit(format, 4) ? "1" : "0";
  // Inverted: bit 5 set shows "0".
  panel.oddEven = Bit(format, 5) ? "0" : "1";
  panel.stopBits = Bit(format, 7) ? "2" : "1";
  panel.serialOk = Alarm(Mem[kSerialStatusCell] != 0);
}

void DecodeSlotsAndInterrupts(Panel& panel) {
  const uint8_t ids = z80::PortIn(0x5A);
  // Two bits per slot, slot 0 in the lowest pair: ids 0x0E gives slot 0 "Floppy", slot 1 "Empty",
  // and slots 2 and 3 "RS232".
  for (int slot = 0; slot < 4; ++slot) panel.cards[slot] = kSlotNames[(ids >> (2 * slot)) & 3];
  for (int bit = 0; bit < 5; ++bit) panel.intLatch[bit] = Bit(Ports[0x59], bit) ? kBlack : kGreen;
}

SoundFX::ScopeTrace Trace(uint32_t colour) {
  SoundFX::ScopeTrace trace;
  trace.colour = colour;
  return trace;
}

}  // namespace

Panel Decode() {
  Panel panel;
  DecodePaging(panel);
  panel.fdd = FDC::FDCShow();
  DecodeCrtc(panel);
  DecodeVideo(panel);
  DecodeSound(panel);
  DecodeSerial(panel);
  DecodeSlotsAndInterrupts(panel);
  return panel;
}

SoundFX::ScopeTrace WaveScope() {
  SoundFX::ScopeTrace trace = Trace(kGreen);
  const auto& image = SoundFX::WavImage;
  // One image element per sample: the header is skipped, then WavPos whole frames of kFrameSamples
  // elements each.
  const int64_t first = SoundFX::kWavHeaderBytes + static_cast<int64_t>(SoundFX::WavPos) * SoundFX::kFrameSamples;
  // A frame that lies partly outside the image is drawn as far as the image goes.
  const auto sample = [&](int i) -> std::optional<float> {
    const int64_t index = first + i;
    if (index < 0 || index >= static_cast<int64_t>(image.size())) return std::nullopt;
    return kWaveBaseline - image[static_cast<size_t>(index)] / kScopeYScale;
  };
  const auto start = sample(0);
  // When the frame's first sample lies outside the image, the trace has no points.
  if (!start) return trace;
  trace.points.push_back({0, *start});
  // i = 0 repeats the starting point; each second sample up to kScopeLast follows at x = i / 2.5.
  for (int i = 0; i <= kScopeLast; i += 2) {
    const auto y = sample(i);
    if (!y) break;
    trace.LineTo(i / kScopeXScale, *y);
  }
  return trace;
}

SoundFX::ScopeTrace EventScope() {
  SoundFX::ScopeTrace trace = Trace(kLightYellow);
  const auto& events = SoundFX::DacBuf;
  // The trace starts at x 0 on the first sample, then draws every sample of the frame, not every
  // second one as WaveScope does.
  trace.points.push_back({0, kEventBaseline - events[0] / kScopeYScale});
  for (int i = 0; i <= kScopeLast; ++i) trace.LineTo(i / kScopeXScale, kEventBaseline - events[i] / kScopeYScale);
  return trace;
}

}  // namespace HwMonitor
