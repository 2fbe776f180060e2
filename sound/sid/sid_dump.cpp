// Reading, checking and playing the SID register dumps.
#include "sound/sid/sid_dump.h"

#include <array>
#include <algorithm>

#include "display/media_report.h"
#include "machine/hooks.h"
#include "machine/text_util.h"
#include "sound/sid/sid.h"
#include "sound/sid/sid_controls.h"

namespace MSID {

namespace {

// Characters first..first + width - 1 (columns from 1) of the line, as far as it reaches.
std::string_view Field(std::string_view line, size_t first, size_t width) {
  if (line.size() < first) return {};
  return line.substr(first - 1, width);
}

bool AllDots(std::string_view text) { return text.find_first_not_of('.') == std::string_view::npos; }

// A numeric field: complete dots mean unchanged; anything else reads as HexVal does (a field the
// line does not reach, or one that is not hexadecimal, reads as 0).
struct Number {
  bool unchanged = false;
  int value = 0;
};
Number ReadNumber(std::string_view line, size_t first, size_t width) {
  const std::string_view text = Field(line, first, width);
  if (text.size() == width && AllDots(text)) return Number{true, 0};
  return Number{false, TextUtil::HexVal(text)};
}

constexpr std::array<std::pair<std::string_view, int>, 12> kFilterTypes = {{
    {"Off", 0x00}, {"Low", 0x10}, {"Bnd", 0x20}, {"L+B", 0x30}, {"Hi ", 0x40}, {"L+H", 0x50},
    {"B+H", 0x60}, {"LBH", 0x70}, {"...", 0x00}, {"Typ", 0x00}, {"---", 0x00}, {"", 0x00},
}};

std::optional<int> FilterType(std::string_view text) {
  for (const auto& [name, value] : kFilterTypes)
    if (name == text) return value;
  return std::nullopt;
}

// The volume column is the last one read; the rest of a longer line is skipped unkept.
constexpr size_t kLongestLine = 107;

}  // namespace

SidxRecord ParseSidxLine(std::string_view line) {
  SidxRecord record;
  auto single = [&](size_t column) { return TextUtil::HexVal(Field(line, column, 1)); };
  auto write = [&](int reg, int value) {
    record.writes.push_back({static_cast<uint8_t>(reg), static_cast<uint8_t>(value & 255)});
  };
  for (int n = 0; n < 3; ++n) {
    const size_t col = 28 * static_cast<size_t>(n);
    const int reg = 7 * n;
    if (const Number f = ReadNumber(line, 11 + col, 4); !f.unchanged) {
      write(reg + 0, f.value & 255);
      write(reg + 1, f.value / 256);
    }
    if (const Number c = ReadNumber(line, 25 + col, 2); !c.unchanged) write(reg + 4, c.value);
    // Only the envelope's first column marks it unchanged.
    if (Field(line, 28 + col, 1) != ".") {
      write(reg + 5, 16 * single(28 + col) + single(29 + col));
      write(reg + 6, 16 * single(30 + col) + single(31 + col));
    }
    if (const Number w = ReadNumber(line, 33 + col, 3); !w.unchanged) {
      const std::string_view digits = Field(line, 33 + col, 3);
      write(reg + 2, TextUtil::HexVal(digits.substr(std::min<size_t>(1, digits.size()))));
      write(reg + 3, TextUtil::HexVal(digits.substr(0, 1)));
    }
  }
  if (const Number cut = ReadNumber(line, 95, 4); !cut.unchanged) {
    write(0x16, TextUtil::HexVal(Field(line, 95, 2)));
    write(0x15, TextUtil::HexVal(Field(line, 97, 2)));
  }
  if (const Number res = ReadNumber(line, 100, 2); !res.unchanged) write(0x17, 16 * single(100) + single(101));
  const std::string_view type_text = Field(line, 103, 3);
  const auto type = FilterType(type_text);
  if (!type) record.unknown_type = std::string(type_text);
  if (const Number volume = ReadNumber(line, 107, 1); !volume.unchanged) write(0x18, type.value_or(0) + volume.value);
  return record;
}

namespace DumpInput {

void Close() { Current = {}; }

std::optional<Input> Open(const std::filesystem::path& name, Kind kind, bool report) {
  Input input;
  input.kind = kind;
  const file_io::Fault fault = input.file.Open(name);
  if (fault != file_io::Fault::None) {
    if (report) Media::ReportError(file_io::Describe(fault, name.filename().string()));
    return std::nullopt;
  }
  std::string line;
  if (kind == Kind::Text)
    for (int h = 0; h < kSidxHeaderLines; ++h) input.file.ReadLine(line, kLongestLine);
  return input;
}

void OpenDefault() {
  Close();
  if (auto input = Open("ninja.txt", Kind::Text, false)) Current = std::move(*input);
}

}  // namespace DumpInput

void SIDXLine() {
  DumpInput::Input& input = DumpInput::Current;
  std::string line;
  if (input.kind != DumpInput::Kind::Text || !input.file.ReadLine(line, kLongestLine)) return;
  const SidxRecord record = ParseSidxLine(line);
  if (record.unknown_type && !input.type_reported) {
    // Once per file: a box every 20 ms frame would stall the program.
    input.type_reported = true;
    hooks::ShowMessage("hiba", *record.unknown_type, hooks::MessageIcon::None);
  }
  for (const RegisterWrite& w : record.writes) SIDreg[w.reg] = w.value;
  ++input.played;
}

void DMPFrame() {
  DumpInput::Input& input = DumpInput::Current;
  std::array<uint8_t, kDmpRecordBytes> record{};   // a short last record reads its missing bytes as 0
  if (input.kind != DumpInput::Kind::Binary || input.file.ReadSome(record) == 0) return;
  std::copy(record.begin(), record.end(), SIDreg.begin());
  ++input.played;
}

void PlayDumpRecord() {
  if (Controls::FSID::File1FileName.empty()) return;
  if (Controls::FSID::File1Pattern == "*.sidx") SIDXLine();
  if (Controls::FSID::File1Pattern == "*.dmp") DMPFrame();
}

}  // namespace MSID
