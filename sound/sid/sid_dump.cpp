// Reading, checking and playing the SID register dumps.
#include "sound/sid/sid_dump.h"

#include <array>
#include <cctype>
#include <system_error>

#include "display/media_report.h"
#include "machine/file_io.h"
#include "machine/text_util.h"
#include "sound/sid/sid.h"
#include "sound/sid/sid_controls.h"

namespace MSID {

namespace {

constexpr uintmax_t kMaxDumpBytes = 32u << 20;   // over an hour of either format

// Characters first..first + width - 1 (columns from 1) of the line, as far as it reaches.
std::string_view Field(std::string_view line, size_t first, size_t width) {
  if (line.size() < first) return {};
  return line.substr(first - 1, width);
}

bool AllDots(std::string_view text) { return text.find_first_not_of('.') == std::string_view::npos; }
bool AllHex(std::string_view text) {
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A numeric field: complete dots mean unchanged; otherwise its characters must be hexadecimal digits (a
// field the line reaches in part is read from the characters present, one it does not reach reads as 0).
struct Number {
  bool unchanged = false;
  int value = 0;
};
std::optional<Number> ReadNumber(std::string_view line, size_t first, size_t width) {
  const std::string_view text = Field(line, first, width);
  if (text.size() == width && AllDots(text)) return Number{true, 0};
  if (AllDots(text)) return Number{false, 0};
  if (!AllHex(text)) return std::nullopt;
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

std::string ColumnError(size_t column) { return "a field at column " + std::to_string(column) + " is not hexadecimal"; }


// The whole file, or nothing after saying why (when asked to).
std::optional<std::vector<uint8_t>> ReadDump(const std::filesystem::path& name, bool report) {
  std::error_code error;
  const auto size = std::filesystem::file_size(name, error);
  if (!error && size > kMaxDumpBytes) {
    if (report) Media::ReportError(name.filename().string() + " is too large for a SID dump");
    return std::nullopt;
  }
  if (report) return Media::ReadReported(name);
  return file_io::ReadWhole(name);
}

bool Refuse(const std::filesystem::path& name, const std::string& why, bool report) {
  if (report) Media::ReportError(name.filename().string() + ": " + why);
  return false;
}

}  // namespace

SidxRecord ParseSidxLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  SidxRecord record;
  auto number = [&](size_t first, size_t width) {
    auto n = ReadNumber(line, first, width);
    if (!n && record.error.empty()) record.error = ColumnError(first);
    return n.value_or(Number{true, 0});
  };
  auto single = [&](size_t column) { return number(column, 1).value; };
  auto write = [&](int reg, int value) {
    record.writes.push_back({static_cast<uint8_t>(reg), static_cast<uint8_t>(value & 255)});
  };
  for (int n = 0; n < 3; ++n) {
    const size_t col = 28 * static_cast<size_t>(n);
    const int reg = 7 * n;
    if (const Number f = number(11 + col, 4); !f.unchanged) {
      write(reg + 0, f.value & 255);
      write(reg + 1, f.value / 256);
    }
    if (const Number c = number(25 + col, 2); !c.unchanged) write(reg + 4, c.value);
    // Only the envelope's first column marks it unchanged.
    if (Field(line, 28 + col, 1) != ".") {
      const std::string_view envelope = Field(line, 28 + col, 4);
      if (!AllHex(envelope) && record.error.empty()) record.error = ColumnError(28 + col);
      write(reg + 5, 16 * single(28 + col) + single(29 + col));
      write(reg + 6, 16 * single(30 + col) + single(31 + col));
    }
    if (const Number w = number(33 + col, 3); !w.unchanged) {
      const std::string_view digits = Field(line, 33 + col, 3);
      write(reg + 2, TextUtil::HexVal(digits.substr(std::min<size_t>(1, digits.size()))));
      write(reg + 3, TextUtil::HexVal(digits.substr(0, 1)));
    }
  }
  if (const Number cut = number(95, 4); !cut.unchanged) {
    write(0x16, TextUtil::HexVal(Field(line, 95, 2)));
    write(0x15, TextUtil::HexVal(Field(line, 97, 2)));
  }
  if (const Number res = number(100, 2); !res.unchanged)
    write(0x17, 16 * single(100) + single(101));
  const std::string_view type_text = Field(line, 103, 3);
  const auto type = FilterType(type_text);
  if (!type && record.error.empty()) record.error = "the filter type \"" + std::string(type_text) + "\" is unknown";
  if (const Number volume = number(107, 1); !volume.unchanged)
    write(0x18, type.value_or(0) + volume.value);
  return record;
}

namespace DumpInput {

void Close() { Current = {}; }

bool OpenText(const std::filesystem::path& name, bool report) {
  const auto bytes = ReadDump(name, report);
  if (!bytes) return false;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  const auto lines = TextUtil::SplitStr(text, "\n");
  if (lines.size() < static_cast<size_t>(kSidxHeaderLines))
    return Refuse(name, "a SIDX dump starts with 7 header lines", report);
  Input input;
  input.kind = Kind::Text;
  for (size_t i = kSidxHeaderLines; i < lines.size(); ++i) {
    const SidxRecord record = ParseSidxLine(lines[i]);
    if (!record.error.empty()) return Refuse(name, "line " + std::to_string(i + 1) + ": " + record.error, report);
    input.Add(record.writes);
  }
  Current = std::move(input);
  return true;
}

bool OpenBinary(const std::filesystem::path& name, bool report) {
  const auto bytes = ReadDump(name, report);
  if (!bytes) return false;
  if (const size_t rest = bytes->size() % kDmpRecordBytes; rest != 0)
    return Refuse(name, "its last record is " + std::to_string(rest) + " bytes of 25", report);
  Input input;
  input.kind = Kind::Binary;
  std::vector<RegisterWrite> record(kDmpRecordBytes);
  for (size_t at = 0; at < bytes->size(); at += kDmpRecordBytes) {
    for (int r = 0; r < kDmpRecordBytes; ++r) record[r] = {static_cast<uint8_t>(r), (*bytes)[at + static_cast<size_t>(r)]};
    input.Add(record);
  }
  Current = std::move(input);
  return true;
}

void OpenDefault() {
  Close();
  OpenText("ninja.txt", false);
}

}  // namespace DumpInput

namespace {

void NextRecord(DumpInput::Kind kind) {
  DumpInput::Input& input = DumpInput::Current;
  if (input.kind != kind || input.next >= input.Records()) return;
  for (size_t w = input.starts[input.next]; w < input.starts[input.next + 1]; ++w)
    SIDreg[input.writes[w].reg] = input.writes[w].value;
  ++input.next;
}

}  // namespace

void SIDXLine() { NextRecord(DumpInput::Kind::Text); }
void DMPFrame() { NextRecord(DumpInput::Kind::Binary); }

void PlayDumpRecord() {
  if (Controls::FSID::File1FileName.empty()) return;
  if (Controls::FSID::File1Pattern == "*.sidx") SIDXLine();
  if (Controls::FSID::File1Pattern == "*.dmp") DMPFrame();
}

}  // namespace MSID
