// The SID register dumps that can drive the chip one record per frame: SIDXDump, a fixed-column text
// (7 header lines, then a line per frame), and DMPDump, binary records of the 25 registers 0..0x18.
// A dump is read whole and checked when it is opened; a refused dump leaves everything as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MSID {

constexpr int kSidxHeaderLines = 7;
constexpr int kDmpRecordBytes = 25;

// One SIDXDump line as register writes: (register, value) in the order the columns give them.
struct RegisterWrite {
  uint8_t reg;
  uint8_t value;
};
// The writes of a line, or why it cannot be read (a foreign character in a field, an unknown filter type).
struct SidxRecord {
  std::vector<RegisterWrite> writes;
  std::string error;
};
SidxRecord ParseSidxLine(std::string_view line);

namespace DumpInput {

enum class Kind { None, Text, Binary };

// The open dump and the next record to read; record i is writes[starts[i]] up to writes[starts[i + 1]].
struct Input {
  Kind kind = Kind::None;
  std::vector<RegisterWrite> writes;
  std::vector<size_t> starts = {0};
  size_t next = 0;

  size_t Records() const { return starts.size() - 1; }
  void Add(const std::vector<RegisterWrite>& record) {
    writes.insert(writes.end(), record.begin(), record.end());
    starts.push_back(writes.size());
  }
};
inline Input Current;

void Close();
// Opens a dump from the current directory, replacing the open one; on a refusal says why (when
// `report`) and leaves the open one in place.
bool OpenText(const std::filesystem::path& name, bool report);
bool OpenBinary(const std::filesystem::path& name, bool report);
// "ninja.txt" as a SIDXDump; every failure is ignored.
void OpenDefault();

}  // namespace DumpInput

// The next record of a text dump, or of a binary dump, into the registers; nothing at the end.
void SIDXLine();
void DMPFrame();
// At the start of a frame: the record that the window's file list asks for.
void PlayDumpRecord();

}  // namespace MSID
