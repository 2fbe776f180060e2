// The dump player's choices, the register write button and the register display.
#include "sound/sid/sid_player.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "display/media_report.h"
#include "machine/ports.h"
#include "machine/rounding.h"
#include "machine/text_util.h"
#include "sound/sid/sid.h"
#include "sound/sid/sid_controls.h"
#include "sound/sid/sid_dump.h"

namespace MSID {

namespace {

namespace C = Controls::FSID;

// Recursive glob match. A '*' either matches nothing (the pattern moves on) or takes one more name
// character (the name moves on). A '?' takes any one character, and other characters must match
// with case ignored. Example: "*.dmp" against "a.DMP": the star takes "a", then ".dmp" matches
// ".DMP".
bool Matches(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') return Matches(pattern + 1, name) || (*name != '\0' && Matches(pattern, name + 1));
  if (*name == '\0') return false;
  const bool same = *pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                           std::tolower(static_cast<unsigned char>(*name));
  return same && Matches(pattern + 1, name + 1);
}

// The open dump is closed; then the list's first file is selected when none is, and opened.
void OpenSelected(DumpInput::Kind kind) {
  // Closed first, so that when no file is found or the open fails, nothing keeps playing from the
  // previous dump.
  DumpInput::Close();
  if (C::File1FileName.empty()) {
    // The list is sorted, so the selection falls to the lexically smallest matching name.
    const auto files = ListFiles(C::File1Pattern);
    if (!files.empty()) C::File1FileName = files.front();
  }
  if (C::File1FileName.empty()) return;
  if (auto input = DumpInput::Open(C::File1FileName, kind, true)) DumpInput::Current = std::move(*input);
}

// Accepts what strtod reads, followed only by whitespace. It rejects empty text, trailing
// characters, infinities, NaN and magnitudes above 2147483647, so the rounding in WriteRegister
// stays in int range.
std::optional<double> Decimal(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 2147483647.0)
    return std::nullopt;
  return value;
}

// Only the low four bits reach z80::Hex, one nibble per call.
std::string Nibble(int value) { return z80::Hex(value & 15); }

}  // namespace

std::vector<std::string> ListFiles(const std::string& pattern) {
  std::vector<std::string> files;
  std::error_code error;
  // The error_code overloads report a failure by leaving the list empty instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::string name = entry.path().filename().string();
    if (Matches(pattern.c_str(), name.c_str())) files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

void SetPattern(const std::string& pattern) {
  C::File1Pattern = pattern;
  const auto files = ListFiles(pattern);
  // An empty selection is never in the list, so it simply stays empty.
  if (std::find(files.begin(), files.end(), C::File1FileName) == files.end()) C::File1FileName.clear();
}

// PlayDumpRecord picks neither SIDXLine nor DMPFrame under this pattern, so the open dump stays
// open but is not read.
void Option1_Click() { SetPattern("*.sidxlksdf984kjhkewerw"); }

void Option2_Click() {
  SetPattern("*.sidx");
  OpenSelected(DumpInput::Kind::Text);
}

void Option3_Click() {
  SetPattern("*.dmp");
  OpenSelected(DumpInput::Kind::Binary);
}

void File1_Click(const std::string& name) {
  // For a pattern other than the two dump formats, the name is only stored and the chip reset; no
  // file is opened.
  const bool text = C::File1Pattern == "*.sidx";
  if (!text && C::File1Pattern != "*.dmp") {
    C::File1FileName = name;
    SIDReset();
    SIDDecode();
    return;
  }
  // Opened before anything is reset, so that a refused file leaves the chip and the open dump alone.
  auto picked = DumpInput::Open(name, text ? DumpInput::Kind::Text : DumpInput::Kind::Binary, true);
  if (!picked) return;
  C::File1FileName = name;
  SIDReset();
  SIDDecode();
  DumpInput::Current = std::move(*picked);
}

std::optional<std::string> WriteRegister(const std::string& text2, const std::string& text3) {
  const auto address = Decimal(text2);
  const auto data = Decimal(text3);
  if (!address || !data) return std::string("WR needs a decimal register address (54272 to 54300) and a value");
  // The register is selected through 0x38 before 0x39 takes its value. Example: "54276" gives
  // 54276 - 54272 = 4, so port 0x38 gets 4. Only the low byte is sent, so 54400 sends 128.
  z80::PortOut(0x38, static_cast<uint8_t>(numeric::RoundHalfEven(*address - 0xD400) & 0xFF));
  z80::PortOut(0x39, static_cast<uint8_t>(numeric::RoundHalfEven(*data) & 0xFF));
  return std::nullopt;
}

SIDDisplay SIDShow() {
  static constexpr const char* kModes[7] = {"Off", "Low", "Bnd", "L+B", "Hi ", "L+H", "B+H"};
  // Display slot f shows Ctrl bit kFlagBits[f], in the header's order: noise 7, pulse 6, saw 5,
  // triangle 4, ring 2, gate 0, sync 1. Slot 7 comes from the filter routing instead.
  static constexpr int kFlagBits[7] = {7, 6, 5, 4, 2, 0, 1};
  SIDDisplay d;
  for (int v = 0; v < kVoices; ++v) {
    const SIDVoice& voice = SIDvoice[v];
    d.Label3[v] = std::to_string(voice.Freq);
    d.Label5[v] = Nibble(voice.Atk) + Nibble(voice.Dcy) + Nibble(voice.Sus) + Nibble(voice.Rel);
    // The envelope phase is shown counted from 1.
    d.Label5[3 + v] = std::to_string(ADSRphase[v] + 1);
    d.Label7[v] = std::to_string(voice.PW);
    for (int f = 0; f < 7; ++f) d.Flags[v][f] = (voice.Ctrl >> kFlagBits[f]) & 1;
    d.Flags[v][7] = (SIDfiltRoute >> v) & 1;
  }
  d.Label19 = std::to_string(SIDcutoff);
  d.Label20 = std::to_string(SIDres);
  d.Label14 = std::to_string(static_cast<int>(SIDvol));
  if (SIDfiltMode < 7) d.Label22 = kModes[SIDfiltMode];
  return d;
}

}  // namespace MSID
